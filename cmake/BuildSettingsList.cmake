# Every build setting of the project: name, default value, description.
th_build_setting(DevelopmentBuild "ON" "Development build (ON/OFF)")
th_build_setting(GameApplicationId "com.tarnhollow.game" "Application id of the game")
th_build_setting(GameApplicationVersion "1.0.0" "Application version of the game")

# Template.
th_build_setting(AssetsDirectory "${PROJECT_SOURCE_DIR}/assets" "Folder of the authored data assets")
