# Writes OUTPUT, a C++ source defining the bytes of INPUT as `extern const unsigned char NAME[]` and its size
# as `extern const size_t NAME_size`, in namespace NAMESPACE. Run by the build, on the build machine.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
cmake_path(GET INPUT FILENAME name)
set(text "// Made by the build from ${name} (cmake/embed_file.cmake): do not edit.
#include <cstddef>

namespace ${NAMESPACE} {

extern const unsigned char ${NAME}[];
extern const size_t ${NAME}_size;
alignas(4) const unsigned char ${NAME}[] = {
${bytes}
};
const size_t ${NAME}_size = sizeof ${NAME};

}  // namespace ${NAMESPACE}
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
