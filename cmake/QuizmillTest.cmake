# qm_add_test(name SOURCES a.cpp ... LIBS x y [GUI])
# GUI-free tests need no display; GUI tests run on the offscreen platform and
# carry the label "gui" (ctest -LE gui runs the others). qm_unit_tests builds
# every test without it.
add_custom_target(qm_unit_tests)
function(qm_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  qm_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    QM_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    QM_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QM_PROGRAM_DIR="${QM_PROGRAM_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen")
  if(T_GUI)
    # Qt WebEngine refuses to run as root with its sandbox on.
    list(APPEND env "QTWEBENGINE_DISABLE_SANDBOX=1" "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  if(T_GUI)
    # A browser test runs the engine's own processes beside the test: it
    # takes two of ctest's slots, so a busy machine does not starve its pages
    # past the tests' waits.
    set_tests_properties(${name} PROPERTIES LABELS gui PROCESSORS 2)
  else()
    add_dependencies(qm_unit_tests ${name})
  endif()
endfunction()
