# Reads languages/list.txt, the one place a language is named. Sets:
#   BROVIK_LANGUAGES         the codes in the list's order (English first);
#   BROVIK_OTHER_LANGUAGES   the same without English, whose data comes from assets/;
#   BROVIK_LANGUAGE_NAMES    each language's own name, in the same order;
#   BROVIK_LANGUAGE_SOURCES  every languages/<code>/language.cpp;
#   BROVIK_GENERATED_DIR     where language/records.h is written: the declaration of every
#                            record and the list the program takes its languages from.
# and the function brovik_language_tag(code out): the tag in a language's file names
# (zorb<tag>.rsc, ZORB<TAG>.DBF), the code in lower case without '-' ("pt-BR" gives "ptbr").
set(language_list ${CMAKE_SOURCE_DIR}/languages/list.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${language_list})
file(STRINGS ${language_list} language_lines ENCODING UTF-8)

function(brovik_language_tag code out)
  string(TOLOWER "${code}" tag)
  string(REPLACE "-" "" tag "${tag}")
  set(${out} ${tag} PARENT_SCOPE)
endfunction()

# The name of a language's copy of picture `name` (its words in that language): as many of the
# name's first letters as leave room for the tag within the library's 8 letters, then the tag
# (zorb and de give zorbde, zbstop and ptbr zbstptbr).
function(brovik_language_picture name code out)
  brovik_language_tag(${code} tag)
  string(LENGTH "${tag}" tag_length)
  math(EXPR keep "8 - ${tag_length}")
  string(SUBSTRING "${name}" 0 ${keep} stem)
  set(${out} ${stem}${tag} PARENT_SCOPE)
endfunction()

set(BROVIK_LANGUAGES "")
set(BROVIK_LANGUAGE_NAMES "")
set(BROVIK_LANGUAGE_SOURCES "")
set(declarations "")
set(entries "")
foreach(line IN LISTS language_lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^([A-Za-z]+(-[A-Za-z0-9]+)?)[ \t]+(.+)$")
    message(FATAL_ERROR "languages/list.txt: \"${line}\" is not \"<code> <name>\"")
  endif()
  set(code ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_3})
  set(source ${CMAKE_SOURCE_DIR}/languages/${code}/language.cpp)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "languages/list.txt names ${code}, but languages/${code}/language.cpp is missing")
  endif()
  string(REPLACE "-" "_" function ${code})
  list(APPEND BROVIK_LANGUAGES ${code})
  list(APPEND BROVIK_LANGUAGE_NAMES ${name})
  list(APPEND BROVIK_LANGUAGE_SOURCES ${source})
  string(APPEND declarations "const Language& ${function}();\n")
  string(APPEND entries "    ${function},\n")
endforeach()
list(LENGTH BROVIK_LANGUAGES language_count)
set(BROVIK_OTHER_LANGUAGES ${BROVIK_LANGUAGES})
list(REMOVE_AT BROVIK_OTHER_LANGUAGES 0)
list(GET BROVIK_LANGUAGES 0 first_language)
if(NOT first_language STREQUAL "en")
  message(FATAL_ERROR "languages/list.txt must name en first")
endif()

set(BROVIK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${BROVIK_GENERATED_DIR}/language/records.h CONTENT
"// Made by the build from languages/list.txt: every language's record, in the list's order.
#pragma once

#include <array>

#include \"language/language.h\"

namespace lang::records {

@declarations@
inline constexpr std::array<const Language& (*)(), @language_count@> kAll = {
@entries@};

}  // namespace lang::records
" @ONLY)
