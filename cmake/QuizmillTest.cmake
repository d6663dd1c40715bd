# qm_add_test(name SOURCES a.cpp ... LIBS x y [GUI] [PARTS n])
# GUI-free tests need no display; GUI tests run on the offscreen platform and
# carry the label "gui" (ctest -LE gui runs the others). qm_unit_tests builds
# every test without it. PARTS n runs a long program as n ctest entries
# (name_1of<n> ...), each on every n-th of its rows (QM_TEST_PART, read by
# the program's main), so that each keeps within its time limit on a busy
# machine.
add_custom_target(qm_unit_tests)
function(qm_add_test name)
  cmake_parse_arguments(T "GUI" "PARTS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  qm_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    QM_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    QM_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QM_PROGRAM_DIR="${QM_PROGRAM_DIR}")
  set(tests ${name})
  if(T_PARTS GREATER 1)
    set(tests)
    foreach(part RANGE 1 ${T_PARTS})
      add_test(NAME ${name}_${part}of${T_PARTS} COMMAND ${name})
      set_tests_properties(${name}_${part}of${T_PARTS} PROPERTIES ENVIRONMENT "QM_TEST_PART=${part}/${T_PARTS}")
      list(APPEND tests ${name}_${part}of${T_PARTS})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  if(T_GUI)
    # Qt WebEngine refuses to run as root with its sandbox on.
    list(APPEND env "QTWEBENGINE_DISABLE_SANDBOX=1" "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu")
  endif()
  foreach(t ${tests})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "${env}")
    set_tests_properties(${t} PROPERTIES TIMEOUT 300)
    if(T_GUI)
      # A browser test runs the engine's own processes beside the test: it
      # takes two of ctest's slots, so a busy machine does not starve its pages
      # past the tests' waits.
      set_tests_properties(${t} PROPERTIES LABELS gui PROCESSORS 2)
    endif()
  endforeach()
  if(NOT T_GUI)
    add_dependencies(qm_unit_tests ${name})
  endif()
endfunction()
