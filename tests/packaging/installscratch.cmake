# Included by the checks of an installed build: installs BUILD_DIR into the scratch prefix
# DESTINATION, emptied first.
file(REMOVE_RECURSE "${DESTINATION}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${DESTINATION}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
