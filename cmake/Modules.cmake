# One static library per module folder. Sources are picked up from the folder
# (and its sub-folders given in SUBDIRS); the libraries a module may use are
# stated explicitly, so a call into a higher layer fails at link time.
function(lb_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;SUBDIRS" ${ARGN})
  set(globs ${M_DIR}/*.cpp ${M_DIR}/*.h)
  foreach(sub ${M_SUBDIRS})
    list(APPEND globs ${M_DIR}/${sub}/*.cpp ${M_DIR}/${sub}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(lb_${name} STATIC ${sources})
  target_include_directories(lb_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(lb_${name} PUBLIC ${M_DEPS})
  lb_warnings(lb_${name})
endfunction()

function(lb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# One test binary per module folder under tests/. Each binary is one CTest
# test; labels let a local run skip the slow integration binaries.
function(lb_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS;LABELS;SUBDIRS" ${ARGN})
  set(globs ${T_DIR}/*.cpp ${T_DIR}/*.h)
  foreach(sub ${T_SUBDIRS})
    list(APPEND globs ${T_DIR}/${sub}/*.cpp ${T_DIR}/${sub}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock)
  lb_warnings(test_${name})
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
