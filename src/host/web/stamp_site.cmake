# cmake -DPAGE=index.html -DSITE=DIR -P stamp_site.cmake: DIR/index.html, the page with
# @NUMORA_SITE_VERSION@ made a digest of the program's files (DIR/numora.js and numora.wasm). A
# changed program has new addresses, so that no browser's cache can give a new page an old
# script, nor an old script a new module.
file(SHA256 ${SITE}/numora.js NUMORA_JS_DIGEST)
file(SHA256 ${SITE}/numora.wasm NUMORA_WASM_DIGEST)
string(SHA256 NUMORA_SITE_VERSION "${NUMORA_JS_DIGEST}${NUMORA_WASM_DIGEST}")
string(SUBSTRING ${NUMORA_SITE_VERSION} 0 12 NUMORA_SITE_VERSION)
configure_file(${PAGE} ${SITE}/index.html @ONLY)
