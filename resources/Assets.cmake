# The one list of what the program carries inside: each file in resources/assets/ and the
# TYPE/NAME it is stored and looked up as, upper case. The Qt resource table, the
# WebAssembly module's table, the Windows resource script and the names in the code
# (resources::names, by StoredNames.cmake: yes.dib is names::Yes) are all made from it.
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
