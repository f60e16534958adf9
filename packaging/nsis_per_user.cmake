# CMake's NSIS template installs for all users: it asks for administrator rights, writes its
# uninstall entry to HKLM and puts shortcuts in the all-users Start menu. Kolora installs per
# user (under %LOCALAPPDATA%\Programs, no administrator rights), so cpack gets a copy of the
# template with those parts switched to the current user. Each replaced text must be found:
# a CMake whose template reads differently stops the packaging instead of making an installer
# that asks for administrator rights. The installer is a 64-bit one.

function(kolora_write_per_user_nsis_template out_dir)
  set(template "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in")
  if(NOT EXISTS "${template}")
    message(FATAL_ERROR "CMake's NSIS template is not at ${template}")
  endif()
  file(READ "${template}" text)

  # Pairs of (text in CMake's template, its per-user replacement).
  set(replacements
    "RequestExecutionLevel admin"
    "RequestExecutionLevel user"
    "SetShellVarContext all"
    "SetShellVarContext current"
    "HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"
    "HKCU \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"
    "StrCpy $INSTDIR \"$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
    "StrCpy $INSTDIR \"@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\"")
  list(LENGTH replacements count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET replacements ${i} from)
    list(GET replacements ${j} to)
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "CMake's NSIS template (${template}) no longer contains '${from}': "
                          "update packaging/nsis_per_user.cmake")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
  endforeach()
  if(text MATCHES "RequestExecutionLevel admin|SetShellVarContext all")
    message(FATAL_ERROR "the per-user NSIS template still asks for all users")
  endif()

  # A 64-bit installer for the 64-bit program: it runs where 32-bit programs cannot (Wine
  # without its 32-bit half, Windows on ARM without the x86 layer) and sees the 64-bit
  # registry and folders.
  # It goes after the template's first line, which starts with a byte order mark.
  string(FIND "${text}" "\n" first_line_end)
  if(first_line_end EQUAL -1)
    message(FATAL_ERROR "CMake's NSIS template (${template}) has a single line")
  endif()
  math(EXPR rest_start "${first_line_end} + 1")
  string(SUBSTRING "${text}" 0 ${rest_start} first_line)
  string(SUBSTRING "${text}" ${rest_start} -1 rest)
  file(WRITE "${out_dir}/NSIS.template.in" "${first_line}Target amd64-unicode\n${rest}")
endfunction()
