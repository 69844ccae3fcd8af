# Writes OUTPUT, a C++ source holding the compiled catalogs named in CATALOGS (CODE=FILE.mo, each ended by |) as
# byte arrays, with the table modern/catalog_bytes.cpp looks them up in. Run by the build, on the build machine.
set(arrays "")
set(table "")
string(REPLACE "|" ";" catalogs "${CATALOGS}")
foreach(entry IN LISTS catalogs)
  if(entry STREQUAL "")
    continue()
  endif()
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 code)
  list(GET parts 1 file)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Lines of 32 bytes, so that the source stays readable to a compiler's diagnostics.
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "alignas(4) const unsigned char k_${code}[] = {\n${bytes}\n};\n")
  string(APPEND table "    {\"${code}\", k_${code}, sizeof k_${code}},\n")
endforeach()
set(text "// Made by the build from po/*.po (cmake/embed_catalogs.cmake): do not edit.
#include \"modern/catalog_blobs.h\"

namespace modern {

namespace {

${arrays}
}  // namespace

extern const CatalogBlob kCatalogBlobs[] = {
${table}};
extern const int32_t kCatalogBlobCount = static_cast<int32_t>(sizeof kCatalogBlobs / sizeof kCatalogBlobs[0]);

}  // namespace modern
")
# Written only when it changes, so that a touched catalog with the same bytes rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
