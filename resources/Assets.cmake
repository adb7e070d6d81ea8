# The one list of what the program carries inside: each file in resources/assets/ and the
# TYPE/NAME it is stored and looked up as, upper case. The Qt resource table, the
# WebAssembly module's table, the Windows resource script and the names in the code
# (resources::names, by StoredNames.cmake: yes.dib is names::Yes, yes@2x.png names::Yes2x)
# are all made from it.
set(TOLVI_ASSETS
  yes.dib        BITMAP/YES        # a DIB without file header
  no.dib         BITMAP/NO
  light.bmp      BMP/LIGHT         # a complete bitmap file
  right.wav      WAVE/RIGHT
  wrong.wav      WAVE/WRONG
  background.jpg JPEG/BACKGROUND
  glyph.png      PNG/GLYPH
  # program.ico's 32 x 32 image, byte for byte, with every other size Windows and the
  # desktops ask for beside it.
  desktop/program.ico ICON/MAINICON
  # The pictures drawn for screens of two and three pixels per design pixel (sharp/, which
  # the web edition serves as files of their own): the tick and the cross red on alpha in
  # the feedback box's size, the background in the size it is shown at.
  sharp/yes@2x.png        PNG/YES2X
  sharp/yes@3x.png        PNG/YES3X
  sharp/no@2x.png         PNG/NO2X
  sharp/no@3x.png         PNG/NO3X
  sharp/light@2x.png      PNG/LIGHT2X
  sharp/light@3x.png      PNG/LIGHT3X
  sharp/background@2x.jpg JPEG/BACKGROUND2X
  sharp/background@3x.jpg JPEG/BACKGROUND3X
  sharp/glyph@2x.png      PNG/GLYPH2X
  sharp/glyph@3x.png      PNG/GLYPH3X
)

# The one walk of the list: runs the macro `visit` once for each asset, in the list's order,
# in the caller's scope, with asset_file (in resources/assets/), asset_alias (TYPE/NAME),
# asset_type, asset_name, asset_constant (its name in the code: yes@2x.png is Yes2x) and
# asset_scale (the pixels per design pixel it is drawn for: 1, 2 or 3) set.
macro(tolvi_walk_assets visit)
  set(_tolvi_assets ${TOLVI_ASSETS})
  while(_tolvi_assets)
    list(POP_FRONT _tolvi_assets asset_file asset_alias)
    string(REPLACE "/" ";" _tolvi_type_name ${asset_alias})
    list(GET _tolvi_type_name 0 asset_type)
    list(GET _tolvi_type_name 1 asset_name)
    cmake_path(GET asset_file STEM _tolvi_stem)
    set(asset_scale 1)
    if(_tolvi_stem MATCHES "@([23])x$")
      set(asset_scale ${CMAKE_MATCH_1})
    endif()
    string(REPLACE "@" "" _tolvi_stem ${_tolvi_stem})
    string(SUBSTRING ${_tolvi_stem} 0 1 _tolvi_first)
    string(SUBSTRING ${_tolvi_stem} 1 -1 _tolvi_rest)
    string(TOUPPER ${_tolvi_first} _tolvi_first)
    string(TOLOWER ${_tolvi_rest} _tolvi_rest)
    set(asset_constant ${_tolvi_first}${_tolvi_rest})
    cmake_language(CALL ${visit})
  endwhile()
endmacro()
