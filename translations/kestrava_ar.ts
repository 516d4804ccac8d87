<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>AccessibleName</name>
    <message>
        <source>Double-click or press Enter to hear the chapter&apos;s recording</source>
        <translation>انقر مرتين أو اضغط Enter لسماع تسجيل الباب</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>استماع</translation>
    </message>
</context>
<context>
    <name>BookFindDialog</name>
    <message>
        <source>Find in the book</source>
        <translation>البحث في الكتاب</translation>
    </message>
    <message>
        <source>Find a word or part of one, with or without vowel marks:</source>
        <translation>ابحث عن كلمة أو جزء منها، بالتشكيل أو بدونه:</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>نص البحث</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>نتائج البحث</translation>
    </message>
    <message>
        <source>Press Enter to open the chapter at the match</source>
        <translation>اضغط Enter لفتح الباب على الموضع</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>لا نتائج</translation>
    </message>
    <message>
        <source>Matches: %1</source>
        <translation>المواضع: %1</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY names one that can be opened</source>
        <translation>يحتاج إلى شاشة رسومية، ولا يسمّي DISPLAY ولا WAYLAND_DISPLAY شاشةً يمكن فتحها</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Chapter search</source>
        <translation>البحث في الباب</translation>
    </message>
    <message>
        <source>Find in the chapter</source>
        <translation>ابحث في الباب</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 من %2</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>الموضع السابق</translation>
    </message>
    <message>
        <source>Previous match (Shift+F3)</source>
        <translation>الموضع السابق (Shift+F3)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>الموضع التالي</translation>
    </message>
    <message>
        <source>Next match (F3)</source>
        <translation>الموضع التالي (F3)</translation>
    </message>
    <message>
        <source>Close find</source>
        <translation>إغلاق البحث</translation>
    </message>
    <message>
        <source>Close find (Esc)</source>
        <translation>إغلاق البحث (Esc)</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>لا نتائج</translation>
    </message>
</context>
<context>
    <name>FollowAlong</name>
    <message>
        <source>Now reading: %1</source>
        <translation>يُقرأ الآن: %1</translation>
    </message>
</context>
<context>
    <name>HitList</name>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1، %2: %3</translation>
    </message>
</context>
<context>
    <name>Memorisation</name>
    <message>
        <source>Play this verse</source>
        <translation>تشغيل هذا البيت</translation>
    </message>
    <message>
        <source>without end</source>
        <translation>بلا نهاية</translation>
    </message>
    <message>
        <source>Play from this verse on</source>
        <translation>التشغيل من هذا البيت إلى الآخر</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Repeat: %1</source>
        <translation>التكرار: %1</translation>
    </message>
    <message>
        <source>Pause after each verse: none</source>
        <translation>مهلة بعد كل بيت: لا</translation>
    </message>
    <message>
        <source>Pause after each verse: as long as the verse</source>
        <translation>مهلة بعد كل بيت: بطول البيت</translation>
    </message>
    <message>
        <source>Pause after each verse: twice as long</source>
        <translation>مهلة بعد كل بيت: بضعف طوله</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>السرعة</translation>
    </message>
    <message>
        <source>Hide nothing</source>
        <translation>لا إخفاء</translation>
    </message>
    <message>
        <source>Hide the second halves</source>
        <translation>إخفاء الأعجاز</translation>
    </message>
    <message>
        <source>Hide whole verses</source>
        <translation>إخفاء الأبيات كاملة</translation>
    </message>
    <message>
        <source>Pause to recite (Space pauses, Esc stops)</source>
        <translation>مهلة للترديد (المسافة للإيقاف المؤقت، Esc للإيقاف)</translation>
    </message>
    <message>
        <source>Playing (Space pauses, Esc stops)</source>
        <translation>يُشغَّل (المسافة للإيقاف المؤقت، Esc للإيقاف)</translation>
    </message>
    <message>
        <source>Paused (Space resumes, Esc stops)</source>
        <translation>موقوف مؤقتًا (المسافة للمتابعة، Esc للإيقاف)</translation>
    </message>
    <message>
        <source>Stopped (Ctrl+Return plays the verse under the cursor)</source>
        <translation>متوقف (Ctrl+Return يشغّل البيت الذي عند المؤشر)</translation>
    </message>
    <message>
        <source>Verse %1 of %2</source>
        <translation>البيت %1 من %2</translation>
    </message>
    <message>
        <source>Repetition %1 of %2 (Ctrl+R changes the count)</source>
        <translation>التكرار %1 من %2 (Ctrl+R لتغيير العدد)</translation>
    </message>
    <message>
        <source>Repeat count: %1 (Ctrl+R)</source>
        <translation>عدد التكرار: %1 (Ctrl+R)</translation>
    </message>
    <message>
        <source>Pause ×1</source>
        <translation>مهلة ×1</translation>
    </message>
    <message>
        <source>Pause ×2</source>
        <translation>مهلة ×2</translation>
    </message>
    <message>
        <source>Speed %1, the pitch kept (Ctrl+] faster, Ctrl+[ slower, Ctrl+\ normal)</source>
        <translation>السرعة %1 مع حفظ طبقة الصوت (Ctrl+] أسرع، Ctrl+[ أبطأ، Ctrl+\ عادية)</translation>
    </message>
    <message>
        <source>Halves hidden</source>
        <translation>الأعجاز مخفية</translation>
    </message>
    <message>
        <source>Verses hidden</source>
        <translation>الأبيات مخفية</translation>
    </message>
    <message>
        <source>%1: the hidden text shows under the pointer, or with Ctrl+Space (Ctrl+H)</source>
        <translation>%1: يظهر المخفي تحت المؤشر أو بـ Ctrl+Space (Ctrl+H)</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>تعذّرت كتابة الملف %1: %2</translation>
    </message>
    <message>
        <source>The printer could not be opened.</source>
        <translation>تعذّر فتح الطابعة.</translation>
    </message>
    <message>
        <source>Print the chapter</source>
        <translation>طباعة الباب</translation>
    </message>
    <message>
        <source>Print the poem</source>
        <translation>طباعة المنظومة</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>الطباعة</translation>
    </message>
    <message>
        <source>Print the chapter…</source>
        <translation>طباعة الباب…</translation>
    </message>
    <message>
        <source>Print the poem…</source>
        <translation>طباعة المنظومة…</translation>
    </message>
    <message>
        <source>The font %1 cannot be embedded in the file.</source>
        <translation>لا يمكن تضمين الخط %1 في الملف.</translation>
    </message>
</context>
<context>
    <name>RecordingFailure</name>
    <message>
        <source>a library the audio module needs is missing: %1</source>
        <translation>مكتبة تحتاج إليها وحدة الصوت غير موجودة: %1</translation>
    </message>
    <message>
        <source>the audio module cannot be loaded</source>
        <translation>تعذّر تحميل وحدة الصوت</translation>
    </message>
    <message>
        <source>the audio module has no entry point</source>
        <translation>وحدة الصوت بلا نقطة دخول</translation>
    </message>
    <message>
        <source>%1 is not installed</source>
        <translation>الملف %1 غير مثبّت</translation>
    </message>
    <message>
        <source>the audio module was built for another version of the program</source>
        <translation>وحدة الصوت مبنية لإصدار آخر من البرنامج</translation>
    </message>
    <message>
        <source>the audio output could not be opened</source>
        <translation>تعذّر فتح مخرج الصوت</translation>
    </message>
    <message>
        <source>the audio output stopped taking data</source>
        <translation>توقّف مخرج الصوت عن استقبال البيانات</translation>
    </message>
    <message>
        <source>the audio output ran out of data</source>
        <translation>نفدت البيانات من مخرج الصوت</translation>
    </message>
    <message>
        <source>the audio output failed</source>
        <translation>تعطّل مخرج الصوت</translation>
    </message>
    <message>
        <source>the audio output stopped</source>
        <translation>توقّف مخرج الصوت</translation>
    </message>
    <message>
        <source>no audio output device</source>
        <translation>لا يوجد جهاز لإخراج الصوت</translation>
    </message>
    <message>
        <source>the audio output states no usable format</source>
        <translation>لا يذكر مخرج الصوت صيغة صالحة للاستعمال</translation>
    </message>
    <message>
        <source>Cannot play the recording: %1.</source>
        <translation>تعذّر تشغيل التسجيل: %1.</translation>
    </message>
    <message>
        <source>there is no audio layer</source>
        <translation>لا توجد طبقة للصوت</translation>
    </message>
    <message>
        <source>the audio output&apos;s format cannot be produced</source>
        <translation>لا يمكن إنتاج الصيغة التي يطلبها مخرج الصوت</translation>
    </message>
    <message>
        <source>the resampler could not be set up</source>
        <translation>تعذّر إعداد محوّل معدّل العيّنات</translation>
    </message>
    <message>
        <source>the sound object cannot be opened</source>
        <translation>تعذّر فتح كائن الصوت</translation>
    </message>
    <message>
        <source>the recording is not in WMA version 2 at 8000 samples per second, mono</source>
        <translation>التسجيل ليس بصيغة WMA الإصدار 2 بمعدّل 8000 عيّنة في الثانية وبقناة واحدة</translation>
    </message>
    <message>
        <source>no audio output</source>
        <translation>لا يوجد مخرج للصوت</translation>
    </message>
    <message>
        <source>the recording cannot be decoded</source>
        <translation>تعذّر فكّ ترميز التسجيل</translation>
    </message>
</context>
<context>
    <name>RuntimeError</name>
    <message>
        <source>Run-time error</source>
        <translation>خطأ في أثناء التشغيل</translation>
    </message>
    <message>
        <source>The program met an error it cannot go on after, and closes (run-time error %1).</source>
        <translation>وقع في البرنامج خطأ لا يمكنه المتابعة بعده، وسيُغلَق (خطأ التشغيل %1).</translation>
    </message>
</context>
<context>
    <name>TextBox</name>
    <message>
        <source>Wrap long lines</source>
        <translation>التفاف الأسطر الطويلة</translation>
    </message>
</context>
<context>
    <name>TextPane</name>
    <message>
        <source>hidden</source>
        <translation>مخفي</translation>
    </message>
</context>
</TS>
