// Registers the data tests' types once for the whole test program.
#include "DataTestSupport.h"

STORMLANE_COMPONENT_NAMED(datatest::Body, "TBody")
STORMLANE_COMPONENT_NAMED(datatest::Label, "TLabel")
STORMLANE_COMPONENT_NAMED(datatest::Mob, "TMob")
STORMLANE_DATA_ASSET_NAMED(datatest::Level, "TLevel")
