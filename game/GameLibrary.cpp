// Anchor of the game library: the game's components live in the subsystem folders beside this
// file and register themselves with the component registry when the program starts.
