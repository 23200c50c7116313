// The source of the target that builds the test programs' precompiled headers: CMake compiles
// the headers beside it, and the test programs reuse them.
