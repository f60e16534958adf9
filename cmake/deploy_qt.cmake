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
# Only the schannel TLS backend stays: the network then needs no OpenSSL libssl.
file(GLOB _openssl_backends "${_dir}/tls/qopensslbackend*.dll")
if(_openssl_backends)
  file(REMOVE ${_openssl_backends})
endif()
if(NOT EXISTS "${_dir}/tls/qschannelbackend.dll" AND NOT EXISTS "${_dir}/tls/qschannelbackendd.dll")
  message(FATAL_ERROR "windeployqt did not deploy Qt's schannel TLS backend (tls/qschannelbackend.dll)")
endif()
