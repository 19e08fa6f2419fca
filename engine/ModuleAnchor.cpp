// Placeholder source of an engine module that has no code yet.
