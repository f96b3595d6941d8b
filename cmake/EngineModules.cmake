# The engine's modules (folders of engine/, one library each), lowest first: a module's files include
# only their own folder and the modules before it. engine/CMakeLists.txt adds the folders in this order,
# the layering check (cmake/CheckEngineLayers.cmake) holds every #include "engine/..." to it, and the
# README's layout section draws it.
set(TH_ENGINE_MODULES
  run
  math
  events
  time
  platform
  serialization
  routines
  core
  input
  physics
  render
  animation
  tween
  particles
  net
  audio
  ui
  app
  window)
