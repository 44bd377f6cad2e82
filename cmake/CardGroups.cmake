# Catalogue groups found from their folders. korvana_card_groups(<groups folder> <core target>)
# reads every <groups folder>/<tag>/group.cmake; each calls
#   korvana_card_group(<tag> DESCRIPTOR <function> WINDOWS <function> [LISTS <set> <glob>...])
# naming the group's `const nk::CardDescriptor &<function>()` (in its core/ folder), its
# `const nk::CardGroupWindows &<function>()` (window code beside it) and, with LISTS, the
# text files compiled into <core target> as the set <set> (globs relative to its folder).
# The two lists are written to files in the build folder: the descriptors go into <core target>,
# the windows' file is left in KORVANA_CARD_GROUP_WINDOWS for the windows library.
include(${CMAKE_CURRENT_LIST_DIR}/EmbedFiles.cmake)

function(korvana_card_group tag)
  cmake_parse_arguments(G "" "DESCRIPTOR;WINDOWS" "LISTS" ${ARGN})
  if(NOT G_DESCRIPTOR OR NOT G_WINDOWS)
    message(FATAL_ERROR "group ${tag}: group.cmake names no DESCRIPTOR or no WINDOWS")
  endif()
  set_property(GLOBAL APPEND PROPERTY KORVANA_CARD_DESCRIPTORS ${G_DESCRIPTOR})
  set_property(GLOBAL APPEND PROPERTY KORVANA_CARD_WINDOWS ${G_WINDOWS})
  if(G_LISTS)
    list(POP_FRONT G_LISTS set)
    set(globs)
    foreach(glob ${G_LISTS})
      list(APPEND globs ${CMAKE_CURRENT_LIST_DIR}/${glob})
    endforeach()
    file(GLOB files CONFIGURE_DEPENDS ${globs})
    get_property(core GLOBAL PROPERTY KORVANA_CARD_CORE_TARGET)
    korvana_embed_files(${core} ${set} ${files})
  endif()
endfunction()

function(korvana_card_groups folder core)
  set_property(GLOBAL PROPERTY KORVANA_CARD_CORE_TARGET ${core})
  file(GLOB groups CONFIGURE_DEPENDS ${folder}/*/group.cmake)
  list(SORT groups)
  foreach(group ${groups})
    include(${group})
  endforeach()
  get_property(descriptors GLOBAL PROPERTY KORVANA_CARD_DESCRIPTORS)
  get_property(windows GLOBAL PROPERTY KORVANA_CARD_WINDOWS)

  set(declared)
  set(listed)
  foreach(f ${descriptors})
    string(APPEND declared "const nk::CardDescriptor &${f}();\n")
    string(APPEND listed "&${f}(), ")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/card_group_descriptors.cpp CONTENT
"// Written by the build from the groups' group.cmake files.
#include \"catalogue/core/card_descriptor.h\"

${declared}
QList<const nk::CardDescriptor *> nk::AllDescriptors()
{
    return {${listed}};
}
")
  target_sources(${core} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/card_group_descriptors.cpp)

  set(declared)
  set(listed)
  foreach(f ${windows})
    string(APPEND declared "const nk::CardGroupWindows &${f}();\n")
    string(APPEND listed "&${f}(), ")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/card_group_windows.cpp CONTENT
"// Written by the build from the groups' group.cmake files.
#include \"catalogue/card_groups.h\"

${declared}
const QList<const nk::CardGroupWindows *> &nk::BuiltCardGroups()
{
    static const QList<const CardGroupWindows *> groups{${listed}};
    return groups;
}
")
  set(KORVANA_CARD_GROUP_WINDOWS ${CMAKE_CURRENT_BINARY_DIR}/card_group_windows.cpp PARENT_SCOPE)
endfunction()
