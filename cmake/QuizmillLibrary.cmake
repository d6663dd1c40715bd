# qm_warnings(target [CONVERSIONS]): the project's own code is compiled with
# these warnings on and kept free of them; CONVERSIONS adds -Wconversion (the
# program's layers and tools, where a narrowing number is a fault; the tests
# and benchmarks do without it). Qt, SQLCipher, pugixml and Google Benchmark
# come in as imported targets, so their headers are system headers and stay
# quiet. QM_WERROR turns the warnings into errors.
option(QM_WERROR "Treat warnings in the project's own code as errors" OFF)
function(qm_warnings target)
  cmake_parse_arguments(W "CONVERSIONS" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(W_CONVERSIONS)
    target_compile_options(${target} PRIVATE -Wconversion)
  endif()
  if(QM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# qm_add_layer(name folder LIBS ...): a static library of every source in a
# subsystem folder. Nothing is made while the folder is still empty.
function(qm_add_layer name folder)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  qm_warnings(${name} CONVERSIONS)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()
