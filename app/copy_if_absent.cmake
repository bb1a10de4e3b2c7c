# SPDX-License-Identifier: MIT
# Copies SOURCE to DESTINATION unless DESTINATION already exists (a user's own file is never replaced).
if(NOT EXISTS "${DESTINATION}")
    file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
