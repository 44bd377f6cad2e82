# Checks the layers of src/ (CODING.md):
#  - a file of a layer includes only headers of its own layer and of the layers
#    below it (platform -> core -> services -> widgets -> window folders; the GUI
#    part of platform, platform/gui, stands on platform alone);
#  - platform, core and services include no header of Qt Widgets, Gui or
#    PrintSupport;
#  - the programs that link one of those layers whole load none of those Qt
#    libraries;
#  - the windowless libraries of the subsystems (PLAIN: their files) include
#    only platform, core, services and one another, no window header, no Qt
#    Widgets or PrintSupport (nor Gui, but for labels_core and scanners_core, which draw), and
#    their programs load none of those;
#  - outside app/ no file includes a header of app/ (the main window), outside
#    connection/ none includes the national-system window's suz_form.h or
#    shell_links.h;
#  - no file includes a project header with angle brackets.
#
# cmake -DSRC=<src folder> -DGUI_HEADER_DIRS=<dir|dir...> [-DWIDGET_HEADER_DIRS=<dir|dir...>]
#       [-DPROBES=<layer=program|...>] [-DPLAIN=<layer=file,file...|...>] -P check_layers.cmake
cmake_minimum_required(VERSION 3.21)

if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "no source folder: SRC=${SRC}")
endif()
string(REPLACE "|" ";" GUI_HEADER_DIRS "${GUI_HEADER_DIRS}")
string(REPLACE "|" ";" PROBES "${PROBES}")
string(REPLACE "|" ";" WIDGET_HEADER_DIRS "${WIDGET_HEADER_DIRS}")
string(REPLACE "|" ";" PLAIN "${PLAIN}")
if(NOT GUI_HEADER_DIRS)
  message(FATAL_ERROR "no Qt Widgets/Gui header folders given")
endif()

# The layers below the window folders and what each may include besides itself.
set(lower_layers platform platform_gui core services widgets)
set(allowed_platform "")
set(allowed_platform_gui platform)
set(allowed_core platform)
set(allowed_services platform core)
set(allowed_widgets platform platform_gui core services)
# The windowless libraries of the subsystems: the files of each.
set(plain_layers)
foreach(entry ${PLAIN})
  if(entry MATCHES "^([^=]+)=(.*)$")
    set(plain ${CMAKE_MATCH_1})
    list(APPEND plain_layers ${plain})
    string(REPLACE "," ";" plain_files_${plain} "${CMAKE_MATCH_2}")
    set(allowed_${plain} platform core services)
  endif()
endforeach()
foreach(plain ${plain_layers})
  list(APPEND allowed_${plain} ${plain_layers})
endforeach()
list(APPEND lower_layers ${plain_layers})
# Layers that link no Qt Widgets or Gui; those that link Gui but no Widgets.
set(windowless_layers platform core services ${plain_layers})
list(REMOVE_ITEM windowless_layers labels_core scanners_core)
set(widgetless_layers labels_core scanners_core)

# The layer of a path relative to src/: one of lower_layers, or "windows" for
# every other folder (app/, connection/, the subsystem folders) and main.cpp.
# Whether <header> belongs to one of the Qt modules (a "Widgets|Gui" pattern): by its
# module folder, or found in one of those modules' header folders.
function(qt_header_of header modules dirs out)
  set(found FALSE)
  if(header MATCHES "^Qt(${modules})(/|$)")
    set(found TRUE)
  else()
    foreach(dir ${dirs})
      if(EXISTS "${dir}/${header}")
        set(found TRUE)
      endif()
    endforeach()
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(layer_of path out)
  set(layer windows)
  foreach(plain ${plain_layers})
    if(path IN_LIST plain_files_${plain})
      set(${out} ${plain} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(path MATCHES "^platform/gui/")
    set(layer platform_gui)
  elseif(path MATCHES "^([^/]+)/")
    if(CMAKE_MATCH_1 IN_LIST lower_layers)
      set(layer ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

set(faults)
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
foreach(layer ${lower_layers})
  set(count_${layer} 0)
endforeach()

foreach(file ${files})
  layer_of("${file}" layer)
  file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  # A project header in angle brackets would pass the checks below unseen.
  foreach(line ${includes})
    if(line MATCHES "include[ \t]*<([^>]+/[^>]+)>")
      if(EXISTS "${SRC}/${CMAKE_MATCH_1}")
        list(APPEND faults "src/${file} includes the project header <${CMAKE_MATCH_1}> in angle brackets")
      endif()
    endif()
  endforeach()
  if(layer STREQUAL "windows")
    # The two shells stay behind their faces: the main window's headers are for app/
    # (and main.cpp) alone, the national-system window's class for connection/.
    foreach(line ${includes})
      if(line MATCHES "include[ \t]*[<\"]([^\">]+)[\">]")
        set(header "${CMAKE_MATCH_1}")
        if(header MATCHES "^app/" AND NOT file MATCHES "^app/" AND NOT file STREQUAL "main.cpp")
          list(APPEND faults "src/${file} includes the main window's header \"${header}\"")
        elseif(header MATCHES "^connection/(suz_form|shell_links)\\.h$" AND NOT file MATCHES "^connection/")
          list(APPEND faults "src/${file} includes the national-system window's header \"${header}\"")
        endif()
      endif()
    endforeach()
    continue()
  endif()
  math(EXPR count_${layer} "${count_${layer}} + 1")
  foreach(line ${includes})
    # A project header counts as one, quoted or not.
    set(project_header "")
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(project_header "${CMAKE_MATCH_1}")
    elseif(line MATCHES "include[ \t]*<([^>]+/[^>]+)>")
      if(EXISTS "${SRC}/${CMAKE_MATCH_1}")
        set(project_header "${CMAKE_MATCH_1}")
      endif()
    endif()
    if(project_header)
      set(header "${project_header}")
      if(NOT header MATCHES "/")
        continue() # beside the file (a .moc file)
      endif()
      layer_of("${header}" included)
      if(NOT included STREQUAL layer AND NOT included IN_LIST allowed_${layer})
        list(APPEND faults "src/${file} (${layer}) includes \"${header}\" (${included})")
      endif()
    elseif(line MATCHES "include[ \t]*<([^>]+)>" AND layer IN_LIST widgetless_layers)
      set(header "${CMAKE_MATCH_1}")
      qt_header_of("${header}" "Widgets|PrintSupport" "${WIDGET_HEADER_DIRS}" widgets)
      if(widgets)
        list(APPEND faults "src/${file} (${layer}) includes <${header}> of Qt Widgets/PrintSupport")
      endif()
    elseif(line MATCHES "include[ \t]*<([^>]+)>" AND layer IN_LIST windowless_layers)
      set(header "${CMAKE_MATCH_1}")
      qt_header_of("${header}" "Widgets|Gui|PrintSupport|OpenGL" "${GUI_HEADER_DIRS}" gui)
      if(gui)
        list(APPEND faults "src/${file} (${layer}) includes <${header}> of Qt Widgets/Gui")
      endif()
    endif()
  endforeach()
endforeach()

# A layer without files means the folders moved and this check looks at nothing.
foreach(layer ${lower_layers})
  if(count_${layer} EQUAL 0)
    list(APPEND faults "no files of the layer ${layer} found under ${SRC}")
  endif()
endforeach()

foreach(probe ${PROBES})
  if(NOT probe MATCHES "^([^=]+)=(.+)$")
    continue()
  endif()
  set(layer "${CMAKE_MATCH_1}")
  set(program "${CMAKE_MATCH_2}")
  if(layer IN_LIST windowless_layers)
    set(banned "Qt6?(Widgets|Gui|PrintSupport|OpenGL)")
  elseif(layer IN_LIST widgetless_layers)
    set(banned "Qt6?(Widgets|PrintSupport)")
  else()
    continue()
  endif()
  if(NOT EXISTS "${program}")
    list(APPEND faults "the program of the layer ${layer} is not built: ${program}")
    continue()
  endif()
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${program}" RESOLVED_DEPENDENCIES_VAR loaded
       UNRESOLVED_DEPENDENCIES_VAR unresolved)
  foreach(library ${loaded} ${unresolved})
    get_filename_component(name "${library}" NAME)
    if(name MATCHES "${banned}")
      list(APPEND faults "the layer ${layer} loads ${name}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The layers are broken:\n  ${text}")
endif()
list(LENGTH files total)
message(STATUS "layers kept: ${total} files of src/ looked at")
