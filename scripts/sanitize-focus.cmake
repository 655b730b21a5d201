# A partly sanitized build tree: only the sources whose path matches one of a list of fragments
# are compiled with a sanitizer; every other source compiles exactly as in the default build, so
# ccache serves it from there, and every program links the sanitizer's run-time.
#
#   cmake -S . -B build-focus -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_BUILD_BENCHMARKS=OFF \
#         -DCMAKE_PROJECT_INCLUDE=$PWD/scripts/sanitize-focus.cmake \
#         -DHV_SANITIZE_FOCUS=address -DHV_SANITIZE_FOCUS_PATHS="/model/;tests/model/"
#
# HV_SANITIZE_FOCUS: "thread" (ThreadSanitizer) or "address" (AddressSanitizer with
#   UndefinedBehaviorSanitizer, undefined behaviour fatal).
# HV_SANITIZE_FOCUS_PATHS: a list of path fragments matched against each source's path from the
#   checkout, written with a leading "/" (toolkit sources: their full path). A fragment that
#   starts with "/" matches from the start, any other anywhere; "*" stands for any part of one
#   file or folder name. "/editors/" is the layer without its tests, "/tests/editors/" its tests,
#   "juce_core/juce_core.cpp" the toolkit's core, "/network/proxy/X*USB*.cpp" some files.
#   The sources chosen are listed in <build>/sanitize-focus-sources.txt.
#
# What is not instrumented is not checked: AddressSanitizer still finds leaks in all code, but bad
# reads, writes and undefined behaviour only in the chosen sources; ThreadSanitizer misses races
# between two uninstrumented sources, and synchronisation done only inside uninstrumented code can
# show as a race (judge each report). Keep the toolkit's core and events instrumented under
# ThreadSanitizer: without them a thread's end (published through an atomic) and the message
# loop's hand-over are invisible, and everything a stopped thread touched is reported.

include_guard(GLOBAL)

set(HV_SANITIZE_FOCUS "" CACHE STRING "Sanitizer of the focused sources: thread or address")
set(HV_SANITIZE_FOCUS_PATHS "" CACHE STRING "Path fragments of the sources to instrument")

if(HV_SANITIZE_FOCUS STREQUAL "thread")
    set(HV_SANITIZE_FOCUS_FLAGS -fsanitize=thread)
elseif(HV_SANITIZE_FOCUS STREQUAL "address")
    set(HV_SANITIZE_FOCUS_FLAGS -fsanitize=address,undefined)
else()
    message(FATAL_ERROR "HV_SANITIZE_FOCUS must be \"thread\" or \"address\", not \"${HV_SANITIZE_FOCUS}\"")
endif()
if(NOT HV_SANITIZE_FOCUS_PATHS)
    message(FATAL_ERROR "HV_SANITIZE_FOCUS_PATHS names no source to instrument")
endif()

# Every program (and the sanitizer's run-time with it) is linked with the flag, targets made
# after this point included: this file is read at the end of the top-level project().
add_link_options(${HV_SANITIZE_FOCUS_FLAGS})

function(hv_sanitize_focus_directories out dir)
    set(found "${dir}")
    get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(child IN LISTS children)
        hv_sanitize_focus_directories(below "${child}")
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# A fragment as a regular expression: literal text, "*" for any run of characters within a name.
function(hv_sanitize_focus_regex out fragment)
    string(REGEX REPLACE "([][+.?^$()|\\\\{}])" "\\\\\\1" escaped "${fragment}")
    string(REPLACE "*" "[^/]*" escaped "${escaped}")
    if(fragment MATCHES "^/")
        string(PREPEND escaped "^")
    endif()
    set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# hv_sanitize_focus_matches(<out> <absolute source path>): whether a source is one of the chosen.
# The unity build compiles the chosen sources alone (a unity file has a path of the build tree,
# which no fragment names, and would instrument its neighbours with them).
function(hv_sanitize_focus_matches out source)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
    if(relative MATCHES "^\\.\\./")
        set(shown "${source}")
    else()
        set(shown "/${relative}")
    endif()
    foreach(fragment IN LISTS HV_SANITIZE_FOCUS_PATHS)
        hv_sanitize_focus_regex(regex "${fragment}")
        if(shown MATCHES "${regex}")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

function(hv_sanitize_focus_apply)
    hv_sanitize_focus_directories(directories "${CMAKE_SOURCE_DIR}")

    # The sources of every target, by absolute path, and the toolkit's module sources, which its
    # library takes through the modules' interface targets.
    set(sources)
    foreach(dir IN LISTS directories)
        get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "INTERFACE_LIBRARY")
                continue()
            endif()
            get_target_property(target_sources ${target} SOURCES)
            get_target_property(target_dir ${target} SOURCE_DIR)
            foreach(source IN LISTS target_sources)
                if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(c|cc|cpp|cxx)$")
                    continue()
                endif()
                get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${target_dir}")
                list(APPEND sources "${source}")
            endforeach()
        endforeach()
    endforeach()
    if(JUCE_MODULES_DIR)
        file(GLOB juce_sources "${JUCE_MODULES_DIR}/*/*.cpp")
        list(APPEND sources ${juce_sources})
    endif()
    list(REMOVE_DUPLICATES sources)

    set(chosen)
    foreach(source IN LISTS sources)
        hv_sanitize_focus_matches(matched "${source}")
        if(matched)
            list(APPEND chosen "${source}")
        endif()
    endforeach()

    list(LENGTH chosen count)
    if(count EQUAL 0)
        message(FATAL_ERROR "HV_SANITIZE_FOCUS_PATHS (${HV_SANITIZE_FOCUS_PATHS}) matches no source")
    endif()
    # The sanitizers add warnings of their own (fences they cannot follow): reported, not fatal.
    set(options ${HV_SANITIZE_FOCUS_FLAGS} -fno-omit-frame-pointer -Wno-error)
    if(HV_SANITIZE_FOCUS STREQUAL "address")
        list(APPEND options -fno-sanitize-recover=undefined)
    endif()
    set_property(SOURCE ${chosen} DIRECTORY ${directories} APPEND PROPERTY COMPILE_OPTIONS ${options})
    message(STATUS "Sanitizer focus (${HV_SANITIZE_FOCUS}): ${count} sources instrumented")
    list(JOIN chosen "\n" listed)
    file(WRITE "${CMAKE_BINARY_DIR}/sanitize-focus-sources.txt" "${listed}\n")
endfunction()

# After the whole tree is read, when every target and its sources are known.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL hv_sanitize_focus_apply)
