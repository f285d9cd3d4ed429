// Compiled once so that every test reuses its precompiled header.
