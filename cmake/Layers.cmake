# varo_layer(NAME USES...): the sources below the current folder become the library varo_NAME.
function(varo_layer name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    add_library(varo_${name} STATIC ${sources})
    target_include_directories(varo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(varo_${name} PUBLIC ${ARGN})
endfunction()

# varo_tests(NAME USES...): the sources below the current folder become one test program, each case a CTest test.
function(varo_tests name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE varo_test_main ${ARGN})
    set_target_properties(test_${name} PROPERTIES AUTOMOC OFF)
    # Tests are many and short: compiling them takes longer than running them.
    target_compile_options(test_${name} PRIVATE -O0)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every sub-folder that has a CMakeLists.txt.
function(varo_add_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
