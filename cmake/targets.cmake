# The few kinds of target that this project has.

# folder_sources(VAR): the .cpp files in and below the current folder.
function(folder_sources var)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    set(${var} ${sources} PARENT_SCOPE)
endfunction()

# add_subfolders(): adds every folder below the current one that has a CMakeLists.txt.
function(add_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# embed_texts(TARGET FUNCTION PATTERN...): builds the matching text files into TARGET, sorted by path.
# Declare `std::span<const rt::EmbeddedText> FUNCTION();` to get them; FUNCTION is qualified (host::schema).
function(embed_texts target function)
    file(GLOB files CONFIGURE_DEPENDS ${ARGN})
    string(MAKE_C_IDENTIFIER ${function} name)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/embed_texts.cmake)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DFUNCTION=${function} "-DFILES=${files}" -DOUTPUT=${output} -P ${script}
        DEPENDS ${files} ${script}
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()

# embed_file(TARGET FUNCTION FILE): builds the bytes of FILE into TARGET. Declare
# `std::span<const unsigned char> FUNCTION();` to get them; FUNCTION is qualified (host::setup_picture).
function(embed_file target function file)
    string(MAKE_C_IDENTIFIER ${function} name)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake)
    set(input ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DFUNCTION=${function} -DFILE=${input} -DOUTPUT=${output} -P ${script}
        DEPENDS ${input} ${script}
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()

# platform_part([DEPENDENCY...]): the current folder's sources become part of the run time. A dependency
# platform_FOLDER is another part whose code this one calls: the run time holds every part once, and a program
# that links this part without the run time, as the fuzzer does, gets that part's objects with this one's, so
# it does not name that part itself.
function(platform_part)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    folder_sources(sources)
    add_library(platform_${folder} OBJECT ${sources})
    foreach(dependency IN LISTS ARGN)
        if(dependency MATCHES "^platform_")
            target_link_libraries(platform_${folder} PUBLIC ${dependency}
                "$<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,runtime>>:$<TARGET_OBJECTS:${dependency}>>")
        else()
            target_link_libraries(platform_${folder} PRIVATE ${dependency})
        endif()
    endforeach()
    target_link_libraries(runtime PRIVATE platform_${folder})
endfunction()

function(hide_symbols target)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# shop_library([DEPENDENCY...]): the current folder is one of the five libraries. Its library.cpp holds the
# registration entry, and `<library>::reports()` gives the definitions in its subsystems' reports/ folders.
# Tests of its inner classes link `<library>_code`.
function(shop_library)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME library)
    add_library(${library}_code STATIC)
    hide_symbols(${library}_code)
    embed_texts(${library}_code ${library}::reports */reports/*.report)
    target_link_libraries(${library}_code PUBLIC ${ARGN} runtime)

    add_library(${library} MODULE library.cpp)
    hide_symbols(${library})
    target_link_libraries(${library} PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,${library}_code>)
    target_link_options(${library} PRIVATE
        LINKER:--no-undefined LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/library.map)
    add_dependencies(application ${library})

    set(current_library ${library})
    add_subfolders()
endfunction()

# subsystem(): the current folder's sources become part of the library above it.
function(subsystem)
    folder_sources(sources)
    target_sources(${current_library}_code PRIVATE ${sources})
endfunction()

# shop_test([DATABASE] [DEPENDENCY...]): the .cpp files of the current folder are one test program, named after
# its path. DATABASE: its tests work on the shop's database, so they get the label `server`, which runs them on
# the test server as well (SHOP_TEST_DATABASE=server).
function(shop_test)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER ${path}_test name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name} ${sources})
    # Test code is long and runs once: optimizing it only slows the build.
    target_compile_options(${name} PRIVATE -O0)
    set(dependencies ${ARGN})
    set(properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    if(DATABASE IN_LIST dependencies)
        list(REMOVE_ITEM dependencies DATABASE)
        list(APPEND properties LABELS server FIXTURES_REQUIRED test_server)
    endif()
    target_link_libraries(${name} PRIVATE ${dependencies} runtime GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} TEST_PREFIX ${path}/ DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ${properties})
    set(test_target ${name} PARENT_SCOPE)
endfunction()
