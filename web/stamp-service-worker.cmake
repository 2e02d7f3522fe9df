# Writes the service worker with the list of the page's files and a version
# that is the digest of their contents alone, so that every changed build
# replaces the copy and an identical one keeps it. The file packager puts a
# fresh random id into vorq.js on every link; it is left out of the digest.
# Usage: cmake -DPAGE_DIR=... -DTEMPLATE=... -DFILES="a;b;c" -P stamp-service-worker.cmake
set(digests "")
set(quoted "'./'")
foreach(name ${FILES})
  if(name STREQUAL "vorq.js")
    file(READ ${PAGE_DIR}/${name} text)
    string(REGEX REPLACE "\"package_uuid\": *\"[^\"]*\"" "\"package_uuid\":\"\"" text "${text}")
    string(SHA256 digest "${text}")
  else()
    file(SHA256 ${PAGE_DIR}/${name} digest)
  endif()
  string(APPEND digests "${name}:${digest}\n")
  string(APPEND quoted ", '${name}'")
endforeach()
file(SHA256 ${TEMPLATE} digest)
string(APPEND digests "service-worker.js:${digest}\n")
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 VORQ_PAGE_VERSION)
set(VORQ_PAGE_FILES ${quoted})
configure_file(${TEMPLATE} ${PAGE_DIR}/service-worker.js @ONLY)
