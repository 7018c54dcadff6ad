-- So that the card expiry reminder lists a card in use besides the void one that has run out: 8003 replaced
-- the lost 7003 and kept its end date, which falls within the month.
update hykb set hykb_jsrq = dateadd(day, 18, cast(getdate() as date)) where hykb_kh = '8003';
