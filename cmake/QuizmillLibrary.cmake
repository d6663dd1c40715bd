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

# qm_add_layer(name folder LIBS ... [EXCLUDE regex ...] [ONLY regex ...]):
# a static library of the sources in a subsystem folder. Paths are matched
# relative to the folder: EXCLUDE leaves the matching files out, ONLY keeps
# just those. Nothing is made while no file is left.
function(qm_add_layer name folder)
  cmake_parse_arguments(L "" "" "LIBS;EXCLUDE;ONLY" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  set(srcs)
  foreach(src ${all})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/${folder} ${src})
    set(keep TRUE)
    if(L_ONLY)
      set(keep FALSE)
      foreach(pattern ${L_ONLY})
        if(rel MATCHES "${pattern}")
          set(keep TRUE)
        endif()
      endforeach()
    endif()
    foreach(pattern ${L_EXCLUDE})
      if(rel MATCHES "${pattern}")
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND srcs ${src})
    endif()
  endforeach()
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
