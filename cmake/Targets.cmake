# The kinds of target that the folders declare.

# qm_library(<name> [SOURCES <file>...] [PUBLIC <library>...] [PRIVATE <library>...])
# One layer. Its sub-folders add their files with target_sources().
function(qm_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/sdk ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# qm_vectorised(<target>)
# The options that the loops of num/loops.h need. None of them changes a result.
function(qm_vectorised target)
    target_compile_options(${target} PRIVATE -fopenmp-simd -fno-math-errno -fno-trapping-math $<$<CONFIG:Release>:-O3>)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # These two passes turn a clamp back into branches, which keeps table look-ups from vectorising.
        target_compile_options(${target} PRIVATE -fno-tree-pre -fno-thread-jumps)
    else()
        target_compile_options(${target} PRIVATE -Wno-pass-failed)
    endif()
    if(WIN32)
        # GCC does not align the stack to 32 bytes on Windows, yet spills AVX registers as if it did.
        target_compile_options(${target} PRIVATE -Wa,-muse-unaligned-vector-move)
    endif()
endfunction()

# qm_embed(<target> <file below assets/>...)
# Links files into a target. fonts/ui-small.png becomes `assets::ui_small_png()`, a span of bytes that the
# generated header "assets/fonts/ui-small.png.h" declares.
function(qm_embed target)
    set(generated ${PROJECT_BINARY_DIR}/generated)
    if(WIN32)
        set(section [[.rdata,"dr"]])
    else()
        set(section .rodata)
    endif()
    foreach(file IN LISTS ARGN)
        set(path ${PROJECT_SOURCE_DIR}/assets/${file})
        cmake_path(GET file FILENAME name)
        string(MAKE_C_IDENTIFIER ${name} symbol)
        file(RELATIVE_PATH relative_path ${PROJECT_BINARY_DIR} ${path})
        file(SIZE ${path} size)
        file(SHA1 ${path} digest)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/asset.h.in ${generated}/assets/${file}.h @ONLY)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/asset.cpp.in ${generated}/assets/${file}.cpp @ONLY)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
        target_sources(${target} PRIVATE ${generated}/assets/${file}.cpp)
    endforeach()
    target_include_directories(${target} PRIVATE ${generated})
endfunction()

# qm_module(<name> <extension> SOURCES <file>... LIBRARIES <library>...)
# A Photoshop module, in the top build folder. The module.toml of the calling folder describes it to the host,
# and its win32/dialogs.rc holds the dialogs.
function(qm_module name extension)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBRARIES")
    set(generator ${PROJECT_SOURCE_DIR}/tools/module_resources.py)
    add_custom_command(OUTPUT module.rc
        COMMAND ${generator} ${CMAKE_CURRENT_SOURCE_DIR}/module.toml module.rc
        DEPENDS ${generator} module.toml)
    file(GLOB included ${PROJECT_SOURCE_DIR}/assets/plugins/* ${PROJECT_SOURCE_DIR}/plugins/common/win32/*.manifest)
    set_source_files_properties(win32/dialogs.rc PROPERTIES OBJECT_DEPENDS "${included}")
    add_library(${name} MODULE ${arg_SOURCES} win32/dialogs.rc ${CMAKE_CURRENT_BINARY_DIR}/module.rc)
    target_link_libraries(${name} PRIVATE qm_module_entry qm_plugin_dialogs ${arg_LIBRARIES})
    target_link_options(${name} PRIVATE -s)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ${extension} LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
    add_dependencies(modules ${name})
endfunction()

# qm_test(<name> SOURCES <file>... LIBRARIES <library>... [THREADED] [DESKTOP] [TIMEOUT <seconds>] [REPEAT <count>])
# One GoogleTest program. THREADED ones also run under TSan; DESKTOP ones have the screen and the pointer to themselves.
# TIMEOUT (default 180) leaves room for a slow and busy machine; a program that runs past it names the test case it was
# in, or says that it was starting, between two cases or exiting. REPEAT adds <name>_repeated, which runs every case
# that many times over, so that a rare lost wake-up shows.
function(qm_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "THREADED;DESKTOP" "TIMEOUT;REPEAT" "SOURCES;LIBRARIES")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 180)
    endif()
    if(QM_SANITIZE STREQUAL "thread" AND NOT arg_THREADED)
        add_executable(${name} EXCLUDE_FROM_ALL ${arg_SOURCES})
    else()
        add_executable(${name} ${arg_SOURCES})
        add_dependencies(tests ${name})
        add_test(NAME ${name} COMMAND ${QM_RUNNER} $<TARGET_FILE:${name}> --gtest_brief=1)
        if(arg_REPEAT)
            add_test(NAME ${name}_repeated
                COMMAND ${QM_RUNNER} $<TARGET_FILE:${name}> --gtest_brief=1 --gtest_repeat=${arg_REPEAT})
            set(tests ${name} ${name}_repeated)
        else()
            set(tests ${name})
        endif()
        set_tests_properties(${tests} PROPERTIES TIMEOUT ${arg_TIMEOUT} ENVIRONMENT QM_TEST_TIMEOUT=${arg_TIMEOUT})
        if(arg_DESKTOP)
            set_tests_properties(${tests} PROPERTIES RUN_SERIAL TRUE)
        endif()
    endif()
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} qm_test_support qm_test_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    # Optimising assertions costs more time than it saves.
    target_compile_options(${name} PRIVATE -O0)
endfunction()

# qm_fuzzer(<name> <length> <library>...)
# The libFuzzer target <name>_fuzzer, from <name>.cpp, fed inputs of up to <length> bytes; `./run fuzz` reads that
# from <name>_fuzzer.max_len beside it. Files in fuzz/seeds/<name>/ start its corpus, and none may be longer.
# Without libFuzzer, a target that has such files becomes the test <name>_fuzzer, which runs damaged copies of them.
function(qm_fuzzer name length)
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
    if(QM_FUZZ)
        add_executable(${name}_fuzzer ${name}.cpp)
        target_link_libraries(${name}_fuzzer PRIVATE ${ARGN})
        target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
        file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzzer.max_len ${length})
    elseif(EXISTS ${seeds})
        add_executable(${name}_fuzzer ${name}.cpp)
        target_link_libraries(${name}_fuzzer PRIVATE ${ARGN} qm_fuzz_driver)
        add_dependencies(tests ${name}_fuzzer)
        add_test(NAME ${name}_fuzzer COMMAND ${QM_RUNNER} $<TARGET_FILE:${name}_fuzzer> ${seeds} ${length})
        set_tests_properties(${name}_fuzzer PROPERTIES TIMEOUT 240 ENVIRONMENT ASAN_OPTIONS=max_allocation_size_mb=512)
    endif()
endfunction()

# qm_bench(<name> SOURCES <file>... LIBRARIES <library>...)
# A program for `./run bench`.
function(qm_bench name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    add_dependencies(benchmarks ${name})
endfunction()

# What a built program is started with. The sanitizers of GCC 12 cannot cope with a wide address-space randomisation.
if(WIN32)
    set(QM_RUNNER wine)
else()
    set(QM_RUNNER setarch -R)
endif()
