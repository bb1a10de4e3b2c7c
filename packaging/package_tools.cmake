# SPDX-License-Identifier: MIT
# Read by cpack before it makes a package: stops with a plain message where a tool the Debian
# package needs is missing. Without dpkg-shlibdeps CPack would make a package whose Depends lacks
# every library, which installs and then cannot start; without file it stops with a message that
# names no package to install. scripts/package.sh installs both.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(missing "")
    foreach(tool dpkg-shlibdeps file)
        # On the PATH, as a shell would find it.
        find_program(tool_path_${tool} ${tool} NO_CACHE NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH
            NO_CMAKE_SYSTEM_PATH NO_CMAKE_INSTALL_PREFIX)
        if(NOT tool_path_${tool})
            list(APPEND missing ${tool})
        endif()
    endforeach()
    if(missing)
        list(JOIN missing " and " names)
        message(FATAL_ERROR "The Debian package needs ${names} (the packages dpkg-dev and file). "
            "Run scripts/package.sh, which installs them and makes the package.")
    endif()
endif()
