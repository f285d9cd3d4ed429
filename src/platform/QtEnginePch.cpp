// Compiled once so that every library below the window floor reuses its precompiled header.
