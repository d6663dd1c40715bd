# Build settings of the system. Secrets are kept in the program only in
# scrambled form (the generated header is made by qmtool at build time).
set(QM_CIPHER_KEY      "k7#Qv!m2Rz@p9Lw$" CACHE STRING "Credential cipher key (16 printable characters)")
set(QM_WS_USER         "millworker"       CACHE STRING "Workspace user name")
set(QM_WS_PASSWORD     "Gr1stStone!"      CACHE STRING "Workspace password")
set(QM_DB_PASSWORD     "Ch4ff&Husk"       CACHE STRING "Database password of every shipped file")
set(QM_SITE_URL        "https://www.quizmill.example/" CACHE STRING "Web base address (ends in /)")
set(QM_MAKER_DOMAIN    "www.quizmill.example" CACHE STRING "The maker's web host")
set(QM_MAKER_NAME      "Orvanta"          CACHE STRING "The maker's name")
set(QM_MAKER_URL       "https://www.quizmill.example/" CACHE STRING "The maker's web address")
set(QM_SUPPORT_EMAIL   "support@quizmill.example" CACHE STRING "Support e-mail address")
set(QM_LEGAL_NOTICE    "Copyright Orvanta. All rights reserved." CACHE STRING "Legal notice text")
# The public half of the key that signs downloaded packages and engine
# updates (64 hexadecimal digits). The default is the development key of the
# loopback site in tools/quizmillsite, whose secret half ships with the
# sources: the program trusts it only while the site in force is on this
# computer. A release sets the maker's own key (a Release build must).
set(QM_DEV_UPDATE_KEY  "782fd141ca055d337a28197daa4473a0e51b30c300b3ef8cef35a63a0db7b77f")
set(QM_UPDATE_PUBLIC_KEY "${QM_DEV_UPDATE_KEY}" CACHE STRING "Public key (Ed25519, hex) that downloads must be signed with: the maker's own for a release")
set(QM_WORKGROUP_ITERATIONS "20000" CACHE STRING "PBKDF2 iterations of workgroup account hashes")

string(LENGTH "${QM_CIPHER_KEY}" _qm_keylen)
if(NOT _qm_keylen EQUAL 16)
  message(FATAL_ERROR "QM_CIPHER_KEY must be exactly 16 characters")
endif()
if(NOT QM_SITE_URL MATCHES "/$")
  message(FATAL_ERROR "QM_SITE_URL must end in /")
endif()

if(NOT QM_UPDATE_PUBLIC_KEY MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "QM_UPDATE_PUBLIC_KEY must be hexadecimal")
endif()
string(LENGTH "${QM_UPDATE_PUBLIC_KEY}" _qm_pklen)
if(NOT _qm_pklen EQUAL 64)
  message(FATAL_ERROR "QM_UPDATE_PUBLIC_KEY must be 64 hexadecimal digits")
endif()
# Build types are named without regard to case.
string(TOUPPER "${CMAKE_BUILD_TYPE}" _qm_buildtype)
string(TOLOWER "${QM_UPDATE_PUBLIC_KEY}" _qm_pk)
if(_qm_buildtype MATCHES "^(RELEASE|MINSIZEREL)$" AND _qm_pk STREQUAL QM_DEV_UPDATE_KEY)
  message(FATAL_ERROR "A ${CMAKE_BUILD_TYPE} build needs the maker's signing key: set QM_UPDATE_PUBLIC_KEY "
                      "to the maker's Ed25519 public key (64 hexadecimal digits), for example "
                      "-DQM_UPDATE_PUBLIC_KEY=<key>. Its default is the development key of tools/quizmillsite, "
                      "which a Debug or RelWithDebInfo build trusts for a site on this computer only.")
endif()

set(QM_ENGINE_MAJOR ${PROJECT_VERSION_MAJOR})
set(QM_ENGINE_MINOR ${PROJECT_VERSION_MINOR})
set(QM_ENGINE_REVISION ${PROJECT_VERSION_PATCH})
