# Fails when a source file includes a header of a module its layer may not
# use (the module table of the design), or when anything below the window
# layers includes a Qt Widgets header: the unattended run needs no display.
#   cmake -DLB_SOURCE_DIR=<repo>/src -P CheckIncludeRules.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT LB_SOURCE_DIR)
  message(FATAL_ERROR "LB_SOURCE_DIR is not set")
endif()

# Module folder -> the modules its files may include (itself included).
# Longer folder names come first so that db/access wins over db.
set(modules "db/access" "app" "db" "formats" "schema" "engine" "session" "cli" "wizard" "ui")
set(allowed_db/access "app;db/access")
set(allowed_app "app")
set(allowed_db "app;db/access;db")
set(allowed_formats "app;formats")
set(allowed_schema "app;db/access;db;formats;schema")
set(allowed_engine "app;db/access;db;formats;schema;engine")
set(allowed_session "app;db/access;db;formats;schema;engine;session")
set(allowed_cli "app;db/access;db;formats;schema;engine;session;cli")
set(allowed_wizard "app;db/access;db;formats;schema;engine;session;cli;wizard")
set(allowed_ui "app;db/access;db;formats;schema;engine;session;cli;wizard;ui")
set(widget_layers "wizard;ui")
# Qt Widgets by module name or by the headers of its classes.
set(widget_header_regex "^(QtWidgets/.*|QtWidgets|Q(Widget|Dialog|MainWindow|MessageBox|Application|Label|PushButton|LineEdit|ComboBox|CheckBox|RadioButton|TableWidget|TreeWidget|ListWidget|TableView|TreeView|ListView|TextEdit|PlainTextEdit|SpinBox|GroupBox|TabWidget|MenuBar|Menu|ToolBar|StatusBar|FileDialog|InputDialog|ProgressBar|Splitter|StackedWidget|ScrollArea|HeaderView|Layout|BoxLayout|VBoxLayout|HBoxLayout|GridLayout|FormLayout|DialogButtonBox|AbstractButton|MdiArea|MdiSubWindow|DockWidget|ToolButton|Frame|DateTimeEdit|StyledItemDelegate))$")

function(module_of path out)
  foreach(module ${modules})
    string(LENGTH "${module}/" length)
    string(SUBSTRING "${path}/" 0 ${length} head)
    if(head STREQUAL "${module}/")
      set(${out} "${module}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${LB_SOURCE_DIR}" "${LB_SOURCE_DIR}/*.h" "${LB_SOURCE_DIR}/*.cpp")
set(violations "")
foreach(source ${sources})
  module_of("${source}" module)
  if(NOT module)
    continue()
  endif()
  file(STRINGS "${LB_SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
    if(NOT module IN_LIST widget_layers AND header MATCHES "${widget_header_regex}")
      list(APPEND violations "${source}: ${header} (a Qt Widgets header below the window layers)")
      continue()
    endif()
    if(NOT EXISTS "${LB_SOURCE_DIR}/${header}")
      continue() # a library or system header
    endif()
    module_of("${header}" used)
    if(used AND NOT used IN_LIST allowed_${module})
      list(APPEND violations "${source}: ${header} (${module} may not use ${used})")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Include rules broken:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "Include rules kept by ${count} files")
