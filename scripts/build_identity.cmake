# Writes OUTPUT, a header defining LUMINARIO_BUILD_IDENTITY: the version and a digest of every
# source file the simulator's play depends on. Summaries carry it, so that the summaries of two
# different builds are never merged as one. FOLDERS names folders, and files taken alone (the
# platform's clock). Run as: cmake -DSOURCE_DIR=... -DFOLDERS=a,b/c.h,... -DVERSION=...
# -DOUTPUT=... -P build_identity.cmake
string(REPLACE "," ";" folders "${FOLDERS}")
set(patterns)
foreach(folder ${folders})
  if(folder MATCHES "\\.(h|cpp)$")
    list(APPEND patterns ${SOURCE_DIR}/${folder})
  else()
    list(APPEND patterns ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  endif()
endforeach()
file(GLOB files RELATIVE ${SOURCE_DIR} ${patterns})
list(SORT files)
set(listing "${VERSION}\n")
foreach(file ${files})
  file(SHA256 ${SOURCE_DIR}/${file} digest)
  string(APPEND listing "${file} ${digest}\n")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 digest)
file(WRITE ${OUTPUT}.new "#pragma once\n#define LUMINARIO_BUILD_IDENTITY \"${VERSION}-${digest}\"\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
