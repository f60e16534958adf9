# The package's names and the NSIS installer's settings. Included by cmake/packaging.cmake,
# and by scripts/check-windows, which builds an installer around a stand-in tree with them.

set(CPACK_PACKAGE_NAME "Kolora")
set(CPACK_PACKAGE_VENDOR "Kolora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kolora - Persian medical dictionary")
set(CPACK_PACKAGE_DESCRIPTION
    "Kolora desktop: the Persian medical dictionary, with its downloaded words kept offline.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kolora")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kolora")
set(CPACK_PACKAGE_EXECUTABLES "kolora" "Kolora")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES OFF)

# NSIS: per user, into %LOCALAPPDATA%\Programs\Kolora. The stock template asks for
# administrator rights and writes to HKLM; packaging/nsis_per_user.cmake turns it into a
# per-user one when cpack runs (packaging/cpack_project_config.cmake.in).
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
# No licence page: without one of the project's own, CPack would show its generic placeholder.
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
