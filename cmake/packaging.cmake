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

if(WIN32)
  # Filled with the DLLs kolora.exe imports; installed by windows_runtime.cmake.
  set(_kolora_runtime_set RUNTIME_DEPENDENCY_SET kolora_runtime)
endif()
install(TARGETS kolora ${_kolora_runtime_set} RUNTIME DESTINATION . COMPONENT kolora)
install(FILES "${KOLORA_DEPLOYMENT_INI}" DESTINATION . RENAME kolora.ini COMPONENT kolora)
# The fonts are built into the program; the files go along with their licence, which asks
# for that when they are passed on.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/fonts/" DESTINATION fonts COMPONENT kolora)

if(WIN32)
  include("${CMAKE_CURRENT_LIST_DIR}/windows_runtime.cmake")
endif()

# ---- CPack ----
set(CPACK_PACKAGE_NAME "Kolora")
set(CPACK_PACKAGE_VENDOR "Kolora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kolora - Persian medical dictionary")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kolora")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kolora")
set(CPACK_PACKAGE_EXECUTABLES "kolora" "Kolora")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES OFF)

if(WIN32)
  set(CPACK_GENERATOR "NSIS")
  set(CPACK_SYSTEM_NAME "win64")
else()
  set(CPACK_GENERATOR "TGZ")
endif()

# NSIS: per user, into %LOCALAPPDATA%\Programs\Kolora. The stock template asks for
# administrator rights and writes to HKLM; packaging/nsis_per_user.cmake turns it into a
# per-user one when cpack runs.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\Programs")
set(CPACK_NSIS_PACKAGE_NAME "Kolora")
set(CPACK_NSIS_DISPLAY_NAME "Kolora")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_INSTALLED_ICON_NAME "kolora.exe")
set(CPACK_NSIS_MUI_FINISHPAGE_RUN "kolora.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_UNINSTALL_NAME "Uninstall")

# Read by cpack itself: refuses a development build and makes the NSIS template per-user.
set(KOLORA_PACKAGE_E2E_DRIVER "${KOLORA_E2E_DRIVER}")
set(KOLORA_PACKAGE_INI "${KOLORA_DEPLOYMENT_INI}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/cpack_project_config.cmake.in"
               "${PROJECT_BINARY_DIR}/cpack_project_config.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/cpack_project_config.cmake")

include(CPack)
