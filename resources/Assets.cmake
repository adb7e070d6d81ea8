# The one list of what the program carries inside: each file in resources/assets/ and the
# TYPE/NAME it is stored and looked up as, upper case (resources::names in StoredResources.h
# names them in the code). The Qt resource table, the WebAssembly module's table and the
# Windows resource script are all made from it.
set(TOLVI_ASSETS
  yes.dib        BITMAP/YES        # a DIB without file header
  no.dib         BITMAP/NO
  light.bmp      BMP/LIGHT         # a complete bitmap file
  right.wav      WAVE/RIGHT
  wrong.wav      WAVE/WRONG
  background.jpg JPEG/BACKGROUND
  glyph.png      PNG/GLYPH
  program.ico    ICON/MAINICON
)
