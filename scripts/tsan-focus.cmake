# A quick ThreadSanitizer check of the worker, serial and import threads: only the sources that
# run or drive those threads are instrumented, the rest compiles as in the default build (so
# ccache serves it) and every program links the sanitizer's run-time. Used by
# `scripts/test-tsan.sh --focus`; races between two uninstrumented sources are not seen, and
# synchronisation done only inside uninstrumented code can show as a race (judge each report).
#
#   cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
#         -DCMAKE_PROJECT_INCLUDE=scripts/tsan-focus.cmake -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread

include_guard(GLOBAL)

set(HV_TSAN_FOCUS_LIBRARY_SOURCES
    foundation/XWorkerThreads.cpp
    network/serial/*.cpp
    network/proxy/XDeviceProxy.cpp
    network/proxy/XDevoziUSBRecovery.cpp
    network/proxy/XListenerGate.cpp
    network/proxy/XProxyProcessorPool.cpp
    network/proxy/XVirentolDeviceProxy*.cpp
    network/proxy/XVirentolUSBFirmwareLoad.cpp
    network/services/XDevoziService*.cpp
    model/physical/XPhysicalDeviceUSBRecovery.cpp
    model/processor/XSpeakerPreset.cpp)

# The toolkit's threads, events and locks: without them the sanitizer cannot see a thread's end
# (published through an atomic) nor the message loop hand work from one thread to another.
set(HV_TSAN_FOCUS_JUCE_SOURCES
    juce_core/juce_core.cpp
    juce_events/juce_events.cpp)

set(HV_TSAN_FOCUS_TEST_SOURCES
    foundation/XWorkerThreadsTest.cpp
    network/serial/*.cpp
    network/support/XSimulatedSerialBoard.cpp
    network/proxy/X*USB*Test.cpp
    network/proxy/XListenerGateTest.cpp
    model/processor/XSpeakerPresetTest.cpp)

function(hv_tsan_focus_glob out root)
    set(found)
    foreach(pattern IN LISTS ARGN)
        file(GLOB matched "${root}/${pattern}")
        list(APPEND found ${matched})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(hv_tsan_focus_apply)
    # The sanitizer adds warnings of its own (fences it cannot follow): reported, not fatal.
    set(options -fsanitize=thread -fno-omit-frame-pointer -Wno-error)
    hv_tsan_focus_glob(library_sources "${CMAKE_SOURCE_DIR}" ${HV_TSAN_FOCUS_LIBRARY_SOURCES})
    hv_tsan_focus_glob(test_sources "${CMAKE_SOURCE_DIR}/tests" ${HV_TSAN_FOCUS_TEST_SOURCES})
    hv_tsan_focus_glob(juce_sources "${JUCE_MODULES_DIR}" ${HV_TSAN_FOCUS_JUCE_SOURCES})
    list(APPEND library_sources ${juce_sources})
    set_source_files_properties(${library_sources} DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTIES COMPILE_OPTIONS "${options}")
    set_source_files_properties(${test_sources} DIRECTORY "${CMAKE_SOURCE_DIR}/tests" PROPERTIES COMPILE_OPTIONS "${options}")
    list(LENGTH library_sources library_count)
    list(LENGTH test_sources test_count)
    message(STATUS "ThreadSanitizer focus: ${library_count} library and ${test_count} test sources instrumented")
endfunction()

# After the whole tree is read, when the tests' folder is known.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL hv_tsan_focus_apply)
