# Every JSON the program reads as a whole value goes through ParseJsonText
# (services/json_reply.cpp), which refuses text nested too deep for the library's
# recursive copy and dump. Two readers keep their own: a label template is the user's
# own file, read with a depth cap of its own, and its parse error names the line; the
# code-information reader (connection/cis_info.cpp) keeps every other code of a reply
# when one member nests too deep, reading that member as empty: it copies and dumps no
# value past MemberText's depth check.
#
# cmake -DSRC=<src folder> -P check_json_reading.cmake
cmake_minimum_required(VERSION 3.21)

if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "no source folder: SRC=${SRC}")
endif()
set(allowed services/json_reply.cpp labels/core/label_template.cpp connection/cis_info.cpp)
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(found)
foreach(file ${files})
  if(file IN_LIST allowed)
    continue()
  endif()
  file(STRINGS "${SRC}/${file}" lines REGEX "[Jj]son::parse[ \t]*\\(")
  foreach(line ${lines})
    # The line's ";" would make it a list: they are dropped from what is shown.
    string(REGEX REPLACE "[\\;]" "" line "${line}")
    string(STRIP "${line}" line)
    list(APPEND found "${file}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "JSON read past ParseJsonText (services/json_reply.h):\n  ${text}")
endif()
list(LENGTH files total)
message(STATUS "JSON reading kept: ${total} files of src/ looked at")
