# Windows: what kolora.exe needs beside it in the install tree.
#  - Qt's DLLs, plugins and translations, by windeployqt;
#  - only Qt's OpenSSL TLS backend (the schannel plugin is removed; docs/windows.md says why);
#  - the DLLs of OpenSSL's libcrypto (box cipher, secure store) and libssl (TLS, loaded by Qt at
#    run time), zlib and QCoro, found by reading kolora.exe's imports and named below;
#  - the Visual C++ runtime, app-local (a per-user install cannot run vc_redist).

# windeployqt sits beside qmake in the Qt installation.
set(_kolora_qt_bin_hints "")
if(TARGET Qt6::qmake)
  foreach(_property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_RELWITHDEBINFO)
    get_target_property(_qmake Qt6::qmake ${_property})
    if(_qmake)
      get_filename_component(_qmake_dir "${_qmake}" DIRECTORY)
      list(APPEND _kolora_qt_bin_hints "${_qmake_dir}")
    endif()
  endforeach()
endif()
if(QT6_INSTALL_PREFIX AND QT6_INSTALL_BINS)
  list(APPEND _kolora_qt_bin_hints "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
endif()
find_program(KOLORA_WINDEPLOYQT windeployqt HINTS ${_kolora_qt_bin_hints}
             DOC "Qt's windeployqt, run on the installed kolora.exe")
if(NOT KOLORA_WINDEPLOYQT)
  message(WARNING "windeployqt not found (set KOLORA_WINDEPLOYQT): the install tree will lack "
                  "Qt's DLLs and plugins")
endif()

install(CODE "set(KOLORA_WINDEPLOYQT \"${KOLORA_WINDEPLOYQT}\")" COMPONENT kolora)
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/deploy_qt.cmake" COMPONENT kolora)

# Where the DLLs of the other libraries are: beside their import libraries' folders (vcpkg:
# <triplet>/bin next to <triplet>/lib) and under every prefix of the search path.
set(KOLORA_RUNTIME_DLL_DIRS "" CACHE STRING "Extra folders that hold DLLs kolora.exe needs")
set(_kolora_dll_dirs ${KOLORA_RUNTIME_DLL_DIRS})
foreach(_library IN ITEMS "${OPENSSL_CRYPTO_LIBRARY}" "${ZLIB_LIBRARY_RELEASE}" "${ZLIB_LIBRARY}")
  if(_library)
    get_filename_component(_library_dir "${_library}" DIRECTORY)
    list(APPEND _kolora_dll_dirs "${_library_dir}" "${_library_dir}/../bin")
  endif()
endforeach()
foreach(_prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND _kolora_dll_dirs "${_prefix}/bin")
endforeach()
list(REMOVE_DUPLICATES _kolora_dll_dirs)

install(RUNTIME_DEPENDENCY_SET kolora_runtime
        DESTINATION .
        COMPONENT kolora
        # Qt is windeployqt's; the API sets and the C++ runtime belong to Windows and to
        # InstallRequiredSystemLibraries below.
        PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-" "^[Qq]t6" "^(msvcp|vcruntime|concrt)[0-9_]*"
        POST_EXCLUDE_REGEXES "[Ss][Yy][Ss][Tt][Ee][Mm]32"
        DIRECTORIES ${_kolora_dll_dirs})

set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
set(CMAKE_INSTALL_SYSTEM_RUNTIME_COMPONENT kolora)
set(CMAKE_INSTALL_UCRT_LIBRARIES OFF)  # the Universal CRT is part of Windows 10 and later
include(InstallRequiredSystemLibraries)
