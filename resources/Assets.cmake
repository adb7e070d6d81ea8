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
