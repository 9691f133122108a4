# JULIA_KERNEL_PATH_LIST: the kernel paths juliacore compiles, fastest first, comma-separated, for
# the tests that hold the table of paths to them.
get_target_property(kernelPathList juliacore JULIA_KERNEL_PATHS)
list(JOIN kernelPathList "," JULIA_KERNEL_PATH_LIST)
