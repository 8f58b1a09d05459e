include(${CMAKE_CURRENT_LIST_DIR}/KindRegistrations.cmake)

# One static library per module folder. Sources are picked up from the folder
# and from each of its sub-folders that is not a module of its own (a kind's
# folder such as db/sqlite joins its module without an edit here; SUBDIRS
# is still accepted and adds nothing new). The libraries a module may use
# are stated explicitly, so a call into a higher layer fails at link time.
function(lb_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;SUBDIRS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY LB_MODULE_DIRS ${M_DIR})
  get_property(module_dirs GLOBAL PROPERTY LB_MODULE_DIRS)
  set(globs ${M_DIR}/*.cpp ${M_DIR}/*.h)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}
       CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/*)
  set(subs ${M_SUBDIRS})
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/${child} AND NOT "${M_DIR}/${child}" IN_LIST module_dirs)
      list(APPEND subs ${child})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES subs)
  foreach(sub ${subs})
    list(APPEND globs ${M_DIR}/${sub}/*.cpp ${M_DIR}/${sub}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # A module not written yet: its dependents still configure.
    add_library(lb_${name} INTERFACE)
    target_include_directories(lb_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(lb_${name} INTERFACE ${M_DEPS})
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  # Qt resource files of the sub-folders (the help pages, a kind's own help
  # page) are compiled in where the module turns AUTORCC on.
  set(resource_globs "")
  foreach(sub ${subs})
    list(APPEND resource_globs ${M_DIR}/${sub}/*.qrc)
  endforeach()
  set(resources "")
  if(resource_globs)
    file(GLOB resources CONFIGURE_DEPENDS ${resource_globs})
  endif()
  add_library(lb_${name} STATIC ${sources} ${resources})
  # The module's kind folders are registered by a source the build writes.
  lb_add_kind_registrations(lb_${name} ${M_DIR} ${subs})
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
  # Sub-folders of a test folder join its binary by themselves.
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}
       CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/${child})
      list(APPEND T_SUBDIRS ${child})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES T_SUBDIRS)
  foreach(sub ${T_SUBDIRS})
    list(APPEND globs ${T_DIR}/${sub}/*.cpp ${T_DIR}/${sub}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  # Tests that read the source tree (sample files, the kind folders) find it here.
  target_compile_definitions(test_${name} PRIVATE LB_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock)
  lb_warnings(test_${name})
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# One benchmark program per folder under bench/.
function(lb_bench name)
  cmake_parse_arguments(B "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${B_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${B_DEPS})
  lb_warnings(bench_${name})
endfunction()
