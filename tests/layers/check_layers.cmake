# Checks the layers of src/ (CODING.md):
#  - a file of a layer includes only headers of its own layer and of the layers
#    below it (platform -> core -> services -> widgets -> window folders; the GUI
#    part of platform, platform/gui, stands on platform alone);
#  - platform, core and services include no header of Qt Widgets, Gui or
#    PrintSupport;
#  - the programs that link one of those layers whole load none of those Qt
#    libraries.
#
# cmake -DSRC=<src folder> -DGUI_HEADER_DIRS=<dir|dir...> [-DPROBES=<layer=program|...>] -P check_layers.cmake
cmake_minimum_required(VERSION 3.21)

if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "no source folder: SRC=${SRC}")
endif()
string(REPLACE "|" ";" GUI_HEADER_DIRS "${GUI_HEADER_DIRS}")
string(REPLACE "|" ";" PROBES "${PROBES}")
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
# Layers that link no Qt Widgets or Gui.
set(windowless_layers platform core services)

# The layer of a path relative to src/: one of lower_layers, or "windows" for
# every other folder (app/, connection/, the subsystem folders) and main.cpp.
function(layer_of path out)
  set(layer windows)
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
  if(layer STREQUAL "windows")
    continue()
  endif()
  math(EXPR count_${layer} "${count_${layer}} + 1")
  file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      if(NOT header MATCHES "/")
        continue() # beside the file (a .moc file)
      endif()
      layer_of("${header}" included)
      if(NOT included STREQUAL layer AND NOT included IN_LIST allowed_${layer})
        list(APPEND faults "src/${file} (${layer}) includes \"${header}\" (${included})")
      endif()
    elseif(line MATCHES "include[ \t]*<([^>]+)>" AND layer IN_LIST windowless_layers)
      set(header "${CMAKE_MATCH_1}")
      set(gui FALSE)
      if(header MATCHES "^Qt(Widgets|Gui|PrintSupport|OpenGL)(/|$)")
        set(gui TRUE)
      else()
        foreach(dir ${GUI_HEADER_DIRS})
          if(EXISTS "${dir}/${header}")
            set(gui TRUE)
          endif()
        endforeach()
      endif()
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
  if(NOT layer IN_LIST windowless_layers)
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
    if(name MATCHES "Qt6?(Widgets|Gui|PrintSupport|OpenGL)")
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
