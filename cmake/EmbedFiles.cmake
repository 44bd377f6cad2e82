# korvana_embed_files(<target> <set name> <files...>): the files' bytes are compiled into
# <target> as one set, looked up by each file's base name (core/embedded_files.h). The
# set is reached through `const EmbeddedFileSet &<set name>()`.
set(KORVANA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFilesScript.cmake)
function(korvana_embed_files target set)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${set}_embedded.cpp)
  string(REPLACE ";" "|" files "${ARGN}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DSET=${set} -DFILES=${files} -P ${KORVANA_EMBED_SCRIPT}
    DEPENDS ${ARGN} ${KORVANA_EMBED_SCRIPT}
    COMMENT "Embedding ${set}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
