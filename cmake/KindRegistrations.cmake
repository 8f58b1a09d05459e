# A database kind lives in its own folders, one per module (db/sqlite,
# schema/sqlite, ...), and joins the program without an edit outside them.
# A kind folder is a sub-folder of a module folder that holds one
# registration file: a header named *ClassInit.h that declares the folder's
# registration function, "void Register...Classes();" at the start of a line.
#
# For a module whose folder holds a class-init header <Name>ClassInit.h
# (db/DBClassInit.h: "DB") the build writes a source that defines
# Register<Name>KindClasses(): it calls the registration of every kind
# folder of the module, in folder order. The module's class-init file
# declares and calls it. The calls are explicit because static initialisers
# in a static library are dropped by the linker.

# Reads the module folder <dir> (relative to <root>) and its sub-folders
# (the further arguments) and sets in the caller's scope:
#   <prefix>_NAME      the class-init name ("DB"); empty when the module has none
#   <prefix>_FUNCTION  "Register" + name + "KindClasses"
#   <prefix>_KINDS     the kind folders, in the order they are called
#   <prefix>_SOURCE    the text of the source that defines the function
#   <prefix>_INPUTS    the files read (a change in them configures again)
#   <prefix>_ERRORS    one entry per kind folder that cannot be listed
#   <prefix>_UNCALLED  set when the module's class-init file does not call
#                      the function (its kinds would not be registered)
function(lb_read_kind_folders prefix root dir)
  set(subs ${ARGN})
  list(SORT subs)
  set(errors "")
  set(uncalled "")
  set(inputs "")
  set(kinds "")
  set(name "")
  set(function "")
  set(source "")
  file(GLOB module_headers RELATIVE ${root}/${dir} ${root}/${dir}/*ClassInit.h)
  list(LENGTH module_headers module_header_count)
  if(module_header_count GREATER 1)
    list(JOIN module_headers ", " files)
    list(APPEND errors "${dir}: more than one class-init header (${files})")
  elseif(module_header_count EQUAL 1)
    string(REGEX REPLACE "ClassInit\\.h$" "" name "${module_headers}")
    set(function "Register${name}KindClasses")
    set(module_source ${root}/${dir}/${name}ClassInit.cpp)
    list(APPEND inputs ${module_source})
    set(module_text "")
    if(EXISTS ${module_source})
      file(READ ${module_source} module_text)
    endif()
    string(FIND "${module_text}" "${function}();" call_at)
    if(call_at EQUAL -1)
      list(APPEND uncalled "${dir}/${name}ClassInit.cpp: does not call ${function}()")
    endif()
    set(includes "#include \"${dir}/${module_headers}\"\n")
    set(calls "")
    foreach(sub ${subs})
      file(GLOB headers RELATIVE ${root}/${dir}/${sub} ${root}/${dir}/${sub}/*ClassInit.h)
      if(NOT headers)
        continue() # not a kind folder (db/ssh, ui/help)
      endif()
      list(APPEND kinds ${sub})
      list(LENGTH headers header_count)
      if(header_count GREATER 1)
        list(JOIN headers ", " files)
        list(APPEND errors "${dir}/${sub}: more than one registration file (${files})")
        continue()
      endif()
      list(APPEND inputs ${root}/${dir}/${sub}/${headers})
      file(READ ${root}/${dir}/${sub}/${headers} text)
      string(REGEX MATCHALL "\nvoid Register[A-Za-z0-9_]*Classes\\(\\)" declarations "\n${text}")
      list(LENGTH declarations declaration_count)
      if(NOT declaration_count EQUAL 1)
        list(APPEND errors
             "${dir}/${sub}/${headers}: declares ${declaration_count} registration functions, not one (void Register...Classes() at the start of a line)")
        continue()
      endif()
      string(REGEX REPLACE "^\nvoid (Register[A-Za-z0-9_]*Classes)\\(\\)$" "\\1" kind_function "${declarations}")
      string(APPEND includes "#include \"${dir}/${sub}/${headers}\"\n")
      string(APPEND calls "    ${kind_function}();\n")
    endforeach()
    string(CONCAT source "// Written by the build (cmake/KindRegistrations.cmake) from the kind folders\n"
                         "// of ${dir}/: each folder's registration function, in folder order.\n"
                         "${includes}\nvoid ${function}()\n{\n${calls}}\n")
  endif()
  set(${prefix}_NAME "${name}" PARENT_SCOPE)
  set(${prefix}_FUNCTION "${function}" PARENT_SCOPE)
  set(${prefix}_KINDS "${kinds}" PARENT_SCOPE)
  set(${prefix}_SOURCE "${source}" PARENT_SCOPE)
  set(${prefix}_INPUTS "${inputs}" PARENT_SCOPE)
  set(${prefix}_ERRORS "${errors}" PARENT_SCOPE)
  set(${prefix}_UNCALLED "${uncalled}" PARENT_SCOPE)
endfunction()

# Adds to <target> the source that calls the registrations of the kind
# folders of module folder <dir> (sub-folders: the further arguments).
function(lb_add_kind_registrations target dir)
  lb_read_kind_folders(K ${CMAKE_CURRENT_SOURCE_DIR} ${dir} ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${K_INPUTS})
  if(K_ERRORS)
    list(JOIN K_ERRORS "\n  " text)
    message(FATAL_ERROR "Kind folders of ${dir}/ break the registration rule:\n  ${text}")
  endif()
  if(NOT K_NAME)
    return()
  endif()
  if(K_UNCALLED)
    # The kind_folders test fails on it; the build itself still links.
    message(WARNING "${K_UNCALLED}")
  endif()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/kinds/${dir}/${K_NAME}KindClassInit.cpp)
  file(CONFIGURE OUTPUT ${generated} CONTENT "${K_SOURCE}" @ONLY)
  target_sources(${target} PRIVATE ${generated})
endfunction()
