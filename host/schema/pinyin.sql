-- The pinyin code of a text, which the part lists are searched by. The one kind asked for is "pj": the
-- initials in upper case.
create procedure GetPYCode @ChineseString varchar(200), @py_type varchar(10) as
    select case @py_type when 'pj' then pinyin_initials(@ChineseString) end py_code;
