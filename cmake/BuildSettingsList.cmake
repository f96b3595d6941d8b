# Every build setting of the project: name, default value, description.
th_build_setting(DevelopmentBuild "ON" "Development build (ON/OFF)")
th_build_setting(GameApplicationId "com.tarnhollow.game" "Application id of the game")
th_build_setting(GameApplicationVersion "1.0.0" "Application version of the game")

# Engine.
th_build_setting(AssetsDirectory "${PROJECT_SOURCE_DIR}/assets" "Folder of the sprites (sprites/), fonts (fonts/) and data assets")

# Event kit and base kit. Development endpoints point at the local event collector (tools/event_collector);
# production values are placeholders of the right form, supplied with a release build.
th_build_setting(AndroidApiLevel "33" "Android API level the desktop build reports")
th_build_setting(StoreId "0000000000" "Store identifier of the iOS app")
th_build_setting(AttributionDevKey "AttrDevKey000000000000" "Attribution SDK developer key (22 letters and digits)")
th_build_setting(XAppID "lantern_bay" "Server app key of the template, sent by the session ping")
th_build_setting(AppKeyAndroidWw "AndroidAppKey000000000000000000000000000000000000000000000000000" "Event server key, Android, world-wide (64 letters and digits)")
th_build_setting(AppKeyAndroidCn "AndroidAppKey000000000000000000000000000000000000000000000000000" "Event server key, Android, China (64 letters and digits)")
th_build_setting(AppKeyIosWw "IosAppKey0000000000000000000000000000000000000000000000000000000" "Event server key, iOS, world-wide (64 letters and digits)")
th_build_setting(AppKeyIosCn "IosAppKey0000000000000000000000000000000000000000000000000000000" "Event server key, iOS, China (64 letters and digits)")
th_build_setting(EventsUrlProdWw "https://events.example.com/ev" "Production event endpoint, world-wide")
th_build_setting(EventsUrlProdCn "https://events.example.com/ev" "Production event endpoint, China")
th_build_setting(EventsUrlDevWw "http://127.0.0.1:8787/ev" "Development event endpoint, world-wide")
th_build_setting(EventsUrlDevCn "http://127.0.0.1:8787/ev" "Development event endpoint, China")
th_build_setting(SessionUrlProd "https://sessions.example.com/ping" "Production session endpoint")
th_build_setting(SessionUrlDev "http://127.0.0.1:8787/ping" "Development session endpoint")
th_build_setting(EventKitSampleApplicationId "com.tarnhollow.event_kit_sample" "Application id of the event kit sample")
th_build_setting(EventKitSampleApplicationVersion "1.0.0" "Application version of the event kit sample")
th_build_setting(EventKitSampleAppKey "SampleAppKey0000000000000000000000000000000000000000000000000000" "Event server key of the event kit sample (64 letters and digits)")
th_build_setting(EventKitSampleServerAppKey "opal_drift" "Server app key of the event kit sample, sent by the session ping")
th_build_setting(EventKitSampleStoreId "0000000000" "Store identifier of the event kit sample")
th_build_setting(EventsUrlDev "http://127.0.0.1:8787/ev" "Development event endpoint of the event kit sample")
th_build_setting(EventsUrlProd "https://events.example.com/ev" "Production event endpoint of the event kit sample")
th_build_setting(BaseKitExampleApplicationId "com.tarnhollow.base_kit_example" "Application id of the base kit example")
th_build_setting(BaseKitExampleApplicationVersion "1.0.0" "Application version of the base kit example")
