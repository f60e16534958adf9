# Runs at install time (cmake --install, and cpack's staging install) on Windows: windeployqt
# copies Qt's DLLs, plugins and translations next to the installed kolora.exe.
set(_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(NOT KOLORA_WINDEPLOYQT)
  message(FATAL_ERROR "windeployqt was not found at configure time; set KOLORA_WINDEPLOYQT")
endif()
message(STATUS "Deploying Qt next to ${_dir}/kolora.exe")
execute_process(
  COMMAND "${KOLORA_WINDEPLOYQT}" --no-compiler-runtime --no-opengl-sw
          --no-system-d3d-compiler --dir "${_dir}" "${_dir}/kolora.exe"
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "windeployqt failed (${_result})")
endif()
# Only the OpenSSL TLS backend stays, as in the MinGW build (docs/windows.md: the extra CA file
# ends a chain as on Linux; schannel takes it only as an additional store).
file(GLOB _schannel_backends "${_dir}/tls/qschannelbackend*.dll")
if(_schannel_backends)
  file(REMOVE ${_schannel_backends})
endif()
if(NOT EXISTS "${_dir}/tls/qopensslbackend.dll" AND NOT EXISTS "${_dir}/tls/qopensslbackendd.dll")
  message(FATAL_ERROR "windeployqt did not deploy Qt's OpenSSL TLS backend (tls/qopensslbackend.dll)")
endif()
