# The simulated devices (tests/network/support/XSimulated*.cpp) and the program that runs them on
# the private network (hv_simulate_devices, started by scripts/simulate-devices, the end-to-end
# tests and the discovery benchmarks). Included by the tests and, when the tests are off, by the
# benchmarks, so that either builds it alone; the including folder's compile options apply.
include_guard(GLOBAL)

# An object library, so each program gets all of its objects, as if they were its own sources.
file(GLOB HV_SIMULATOR_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/network/support/XSimulated*.cpp")
add_library(hv_simulators OBJECT ${HV_SIMULATOR_SOURCES})
target_include_directories(hv_simulators PUBLIC "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(hv_simulators PUBLIC hv_core)

add_executable(hv_simulate_devices "${CMAKE_SOURCE_DIR}/tests/tools/hv_simulate_devices.cpp")
target_link_libraries(hv_simulate_devices PRIVATE hv_simulators)
