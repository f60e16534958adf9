# Install rules and the installer.
#
# The install tree is the program's own folder: the program reads kolora.ini beside its
# executable and keeps its store ("databases") there too, so everything goes to the top of the
# prefix. On Windows the installer is a per-user NSIS installer (no administrator rights;
# %LOCALAPPDATA%\Programs\Kolora), which also keeps that folder writable for its user.
# docs/windows.md has the commands.

if(NOT TARGET kolora)
  return()  # KOLORA_BUILD_UI=OFF: nothing to install
endif()

# The file installed as kolora.ini: the deployment settings (service URL, box cipher key, store
# page URLs). The example has the keys the program reads; a release names a filled-in copy.
set(KOLORA_DEPLOYMENT_INI "${PROJECT_SOURCE_DIR}/config/kolora.ini.example"
    CACHE FILEPATH "Deployment settings installed as kolora.ini")

if(WIN32 AND NOT MINGW)
  # Filled with the DLLs kolora.exe imports; installed by windows_runtime.cmake.
  set(_kolora_runtime_set RUNTIME_DEPENDENCY_SET kolora_runtime)
endif()
install(TARGETS kolora ${_kolora_runtime_set} RUNTIME DESTINATION . COMPONENT kolora)
install(FILES "${KOLORA_DEPLOYMENT_INI}" DESTINATION . RENAME kolora.ini COMPONENT kolora)
# The fonts are built into the program; the files go along with their licence, which asks
# for that when they are passed on.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/fonts/" DESTINATION fonts COMPONENT kolora)

if(MINGW)
  include("${CMAKE_CURRENT_LIST_DIR}/deploy_mingw.cmake")
elseif(WIN32)
  include("${CMAKE_CURRENT_LIST_DIR}/windows_runtime.cmake")
endif()

# ---- CPack ----
include("${PROJECT_SOURCE_DIR}/packaging/cpack_settings.cmake")
if(WIN32)
  set(CPACK_GENERATOR "NSIS")
  set(CPACK_SYSTEM_NAME "win64")
else()
  set(CPACK_GENERATOR "TGZ")
endif()

# Read by cpack itself: refuses a development build and makes the NSIS template per-user.
set(KOLORA_PACKAGE_E2E_DRIVER "${KOLORA_E2E_DRIVER}")
set(KOLORA_PACKAGE_INI "${KOLORA_DEPLOYMENT_INI}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/cpack_project_config.cmake.in"
               "${PROJECT_BINARY_DIR}/cpack_project_config.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/cpack_project_config.cmake")

include(CPack)
