# cmake -DOUT=file.cpp -DDIR=folder -DFILES=a.html,b.js -P EmbedFiles.cmake
#
# Writes a C++ source that holds the files of DIR named in FILES, byte for
# byte, as bench::page_assets() (bench/front/page_assets.h).
string(REPLACE "," ";" FILES "${FILES}")
set(text "// Made by cmake/EmbedFiles.cmake from ${DIR}: edit the files there.\n")
string(APPEND text "#include \"bench/front/page_assets.h\"\n\nnamespace bench {\n\nnamespace {\n\n")
set(rows "")
set(n 0)
foreach(name IN LISTS FILES)
  file(READ "${DIR}/${name}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Every byte as \xHH, 8 bytes a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f]))" "\\1\"\n    \"" escaped "${escaped}")
  string(APPEND text "// ${name}\nconstexpr char kFile${n}[] =\n    \"${escaped}\";\n\n")
  string(APPEND rows "    {\"${name}\", std::string_view(kFile${n}, ${size})},\n")
  math(EXPR n "${n} + 1")
endforeach()
string(APPEND text "constexpr PageAsset kAssets[] = {\n${rows}};\n\n}  // namespace\n\n")
string(APPEND text "std::span<const PageAsset> page_assets() { return kAssets; }\n\n}  // namespace bench\n")
# Only a changed source touches the file, so its object is not rebuilt for nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
