# The images compiled into the client (app/embedded_image.h), drawn by
# scripts/make_images.sh: the logo, the scroll-lock icon, the five status
# icons in the status bar's order, and the window's icon.
include(${PROJECT_SOURCE_DIR}/cmake/tolvik_embedded_images.cmake)
set(tolvik_app_icons ${PROJECT_SOURCE_DIR}/desktop/icons/hicolor)
tolvik_embed_images(tolvik_app
  logo                   images/logo.png
  scroll_lock            images/scroll_lock.png
  status_unarmed         images/status_unarmed.png
  status_asleep          images/status_asleep.png
  status_burning_hands   images/status_burning_hands.png
  status_shocking_grasp  images/status_shocking_grasp.png
  status_sickening_touch images/status_sickening_touch.png
  app_icon_16            ${tolvik_app_icons}/16x16/apps/tolvik.png
  app_icon_32            ${tolvik_app_icons}/32x32/apps/tolvik.png
  app_icon_48            ${tolvik_app_icons}/48x48/apps/tolvik.png
  app_icon_256           ${tolvik_app_icons}/256x256/apps/tolvik.png)
