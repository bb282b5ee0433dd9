# Warnings as errors on our own targets only; system headers stay quiet.
# GCC 12 reports -Wrestrict inside libstdc++'s own std::string code at -O2 and
# above (a known false positive), so that one warning is left out there.
function(pb_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# A library from every .cpp file directly in the calling folder, linking the
# targets given after the name. A folder with no sources yet is an interface target.
function(pb_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  pb_target_defaults(${name})
endfunction()

# A GoogleTest executable from every .cpp file directly in the calling folder.
function(pb_test name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  pb_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "PB_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "PB_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
endfunction()

# Adds every direct subfolder of DIR that has a CMakeLists.txt.
function(pb_add_module_dirs dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

find_package(GTest QUIET)
find_package(nlohmann_json REQUIRED)

# Several builds may share one machine; unless told otherwise a build takes a
# third of the cores for compiling and two slots for (memory-hungry) linking.
cmake_host_system_information(RESULT pb_cores QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR pb_default_jobs "${pb_cores} / 3")
if(pb_default_jobs LESS 2)
  set(pb_default_jobs 2)
endif()
set(PB_COMPILE_JOBS ${pb_default_jobs} CACHE STRING "Parallel compile jobs of this build")
set_property(GLOBAL PROPERTY JOB_POOLS pb_compile=${PB_COMPILE_JOBS} pb_link=2)
set(CMAKE_JOB_POOL_COMPILE pb_compile)
set(CMAKE_JOB_POOL_LINK pb_link)
