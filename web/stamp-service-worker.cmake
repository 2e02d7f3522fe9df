# Writes the service worker with the list of the page's files and a version
# that is the digest of their contents, so every new build replaces the copy.
# Usage: cmake -DPAGE_DIR=... -DTEMPLATE=... -DFILES="a;b;c" -P stamp-service-worker.cmake
set(digests "")
set(quoted "'./'")
foreach(name ${FILES})
  file(SHA256 ${PAGE_DIR}/${name} digest)
  string(APPEND digests "${name}:${digest}\n")
  string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 VORQ_PAGE_VERSION)
set(VORQ_PAGE_FILES ${quoted})
configure_file(${TEMPLATE} ${PAGE_DIR}/service-worker.js @ONLY)
