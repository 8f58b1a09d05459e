# Lists the kind folders of every module and fails when one cannot join the
# build by itself (the rule is in KindRegistrations.cmake): a kind folder
# with no registration function or with more than one registration file, or
# a module's class-init file that does not call its kinds' registrations.
#   cmake -DLB_SOURCE_DIR=<repo>/src -P CheckKindFolders.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/KindRegistrations.cmake)

if(NOT LB_SOURCE_DIR)
  message(FATAL_ERROR "LB_SOURCE_DIR is not set")
endif()

file(GLOB modules LIST_DIRECTORIES true RELATIVE ${LB_SOURCE_DIR} ${LB_SOURCE_DIR}/*)
set(errors "")
foreach(module ${modules})
  if(NOT IS_DIRECTORY ${LB_SOURCE_DIR}/${module})
    continue()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${LB_SOURCE_DIR}/${module} ${LB_SOURCE_DIR}/${module}/*)
  set(subs "")
  foreach(child ${children})
    if(IS_DIRECTORY ${LB_SOURCE_DIR}/${module}/${child})
      list(APPEND subs ${child})
    endif()
  endforeach()
  lb_read_kind_folders(K ${LB_SOURCE_DIR} ${module} ${subs})
  list(APPEND errors ${K_ERRORS} ${K_UNCALLED})
  if(K_NAME)
    list(JOIN K_KINDS " " kinds)
    if(NOT kinds)
      set(kinds "(none)")
    endif()
    message(STATUS "${module}: ${K_FUNCTION}() calls the kind folders: ${kinds}")
  endif()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Kind folders break the registration rule:\n  ${text}")
endif()
