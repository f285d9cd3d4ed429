// Compiled once so that every library reuses its precompiled header.
