# MinGW builds (scripts/build-windows cross-compiles with Debian's MinGW-w64, which has no
# windeployqt): the files windeployqt would put beside kolora.exe, by install rules.
#  - Qt's DLLs for the modules the program links, and the plugins it loads: the Windows
#    platform, the Windows style, the picture formats (SVG, JPEG, GIF, ICO), the SVG icon engine
#    and the OpenSSL TLS backend (docs/windows.md says why OpenSSL rather than schannel);
#  - OpenSSL's libcrypto and libssl and zlib from the Windows dependency prefix (QCoro and
#    libdeflate are linked in statically);
#  - the MinGW runtime (libstdc++, libgcc, winpthread);
#  - Qt's Persian translations (the same files as on Linux).
# scripts/build-windows checks afterwards that every DLL any deployed file imports is there or is
# part of Windows. Nothing of the test driver goes in: a package is built with
# KOLORA_E2E_DRIVER=OFF, which links no Qt Test.

set(_kolora_qt_modules Core Gui Widgets Network Svg SvgWidgets)
if(KOLORA_E2E_DRIVER)
  list(APPEND _kolora_qt_modules Test)  # a development tree's own copy, never packaged
endif()
foreach(_module IN LISTS _kolora_qt_modules)
  install(FILES "$<TARGET_FILE:Qt6::${_module}>" DESTINATION . COMPONENT kolora)
endforeach()

# plugin target, folder beside kolora.exe
set(_kolora_qt_plugins
  QWindowsIntegrationPlugin platforms
  QWindowsVistaStylePlugin styles
  QSvgPlugin imageformats
  QJpegPlugin imageformats
  QGifPlugin imageformats
  QICOPlugin imageformats
  QSvgIconPlugin iconengines
  QTlsBackendOpenSSLPlugin tls)
while(_kolora_qt_plugins)
  list(POP_FRONT _kolora_qt_plugins _plugin _folder)
  if(NOT TARGET Qt6::${_plugin})
    message(FATAL_ERROR "Qt plugin ${_plugin} not found: the Windows Qt lacks it")
  endif()
  install(FILES "$<TARGET_FILE:Qt6::${_plugin}>" DESTINATION ${_folder} COMPONENT kolora)
endwhile()

# The other DLLs: from the prefix's bin/ (OpenSSL, zlib) and the compiler's runtime.
set(_kolora_dll_names libcrypto-3-x64.dll libssl-3-x64.dll zlib1.dll libstdc++-6.dll
  libgcc_s_seh-1.dll libwinpthread-1.dll)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE _kolora_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
  OUTPUT_VARIABLE _kolora_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(_kolora_gcc_dir "${_kolora_libstdcxx}" DIRECTORY)
get_filename_component(_kolora_pthread_dir "${_kolora_winpthread}" DIRECTORY)
set(_kolora_dll_dirs "${KOLORA_WINDOWS_PREFIX}/bin" "${KOLORA_WINDOWS_PREFIX}/lib"
  "${_kolora_gcc_dir}" "${_kolora_pthread_dir}" /usr/x86_64-w64-mingw32/lib)
foreach(_dll IN LISTS _kolora_dll_names)
  find_file(_kolora_dll_${_dll} ${_dll} PATHS ${_kolora_dll_dirs} NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  if(NOT _kolora_dll_${_dll})
    message(FATAL_ERROR "${_dll} not found in ${_kolora_dll_dirs}")
  endif()
  install(FILES "${_kolora_dll_${_dll}}" DESTINATION . COMPONENT kolora)
endforeach()

# Qt's own Persian texts (standard dialogs, context menus); the files are the same on every
# system.
find_file(KOLORA_QTBASE_FA qtbase_fa.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
if(KOLORA_QTBASE_FA)
  install(FILES "${KOLORA_QTBASE_FA}" DESTINATION translations COMPONENT kolora)
endif()

# The libraries come with their debug information (Debian's MinGW runtime, the prefix's own
# builds): the shipped copies go without it, three quarters smaller. kolora.exe keeps its own
# unless installed with --strip.
install(CODE "set(_kolora_strip \"${CMAKE_STRIP}\")" COMPONENT kolora)
install(CODE [[
  file(GLOB_RECURSE _kolora_deployed_dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
  foreach(_dll IN LISTS _kolora_deployed_dlls)
    execute_process(COMMAND "${_kolora_strip}" --strip-unneeded "${_dll}" RESULT_VARIABLE _stripped)
    if(NOT _stripped EQUAL 0)
      message(FATAL_ERROR "cannot strip ${_dll}")
    endif()
  endforeach()
]] COMPONENT kolora)
