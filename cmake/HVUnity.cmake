# Unity builds of our own targets: most of a source's compile time goes to reading the toolkit's
# and the test framework's headers, so several sources are compiled as one file that includes
# them. scripts/unity_batches.py makes the groups (sources that define a name of their own at
# file scope are never grouped with another defining the same name; a source defining a macro is
# compiled alone) and writes the unity files with includes relative to themselves, so ccache
# entries stay valid for a checkout in another folder. HV_UNITY_BUILD=OFF compiles every source
# alone.
#
# A unity file is made when cmake runs: after a change that gives a source a file-scope name
# another source of its group also has ("redefinition of ..."), re-run cmake.

option(HV_UNITY_BUILD "Compile our targets' sources in groups (unity files)" ON)
set(HV_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity file")

find_package(Python3 COMPONENTS Interpreter)
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/scripts/unity_batches.py")

# hv_unity_build(<target>...): groups each target's C++ sources into unity files. Call it after
# every target_sources of the target.
function(hv_unity_build)
    if(NOT HV_UNITY_BUILD OR NOT Python3_Interpreter_FOUND)
        return()
    endif()

    foreach(target IN LISTS ARGN)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(compiled)
        set(kept)

        foreach(source IN LISTS sources)
            get_filename_component(absolute "${source}" ABSOLUTE BASE_DIR "${source_dir}")
            # A source a partly sanitized tree instruments is compiled alone (scripts/sanitize-focus.cmake).
            set(focused FALSE)
            if(COMMAND hv_sanitize_focus_matches)
                hv_sanitize_focus_matches(focused "${absolute}")
            endif()
            if(absolute MATCHES "\\.cpp$" AND absolute MATCHES "^${CMAKE_SOURCE_DIR}/" AND NOT focused)
                # A source's own definitions (COMPILE_DEFINITIONS set on it in the calling
                # folder) go into the unity file around its include.
                get_source_file_property(definitions "${absolute}" COMPILE_DEFINITIONS)
                if(definitions)
                    string(REPLACE ";" "|" definitions "${definitions}")
                    list(APPEND compiled "${absolute}\t${definitions}")
                else()
                    list(APPEND compiled "${absolute}")
                endif()
            else()
                list(APPEND kept "${source}")
            endif()
        endforeach()

        set(folder "${CMAKE_BINARY_DIR}/hv_unity")
        set(list_file "${folder}/${target}.sources")
        string(REPLACE ";" "\n" listing "${compiled}")
        file(WRITE "${list_file}" "${listing}\n")

        execute_process(
            COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/scripts/unity_batches.py"
                    "${folder}" "${target}" "${HV_UNITY_BATCH_SIZE}" "${list_file}"
            OUTPUT_VARIABLE grouping
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "Grouping the sources of ${target} failed")
        endif()

        string(REPLACE "\n" ";" lines "${grouping}")
        list(GET lines 0 unity_files)
        list(GET lines 1 alone)
        string(REPLACE "," ";" unity_files "${unity_files}")
        string(REPLACE "," ";" alone "${alone}")
        set_target_properties(${target} PROPERTIES SOURCES "${kept};${alone};${unity_files}")

        # A type from a file-scope namespace of an included source used as a base there is
        # legitimate; GCC warns only because the source is no longer the main file.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endforeach()
endfunction()
