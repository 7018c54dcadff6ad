-- Member cards with their money and points. Every table names its card in hykb_kh. None declares a foreign key:
-- credits, redemptions and the change log outlive a deleted card.

create table hykb (
    hykb_kh varchar(20) not null primary key,
    hykflb_bm varchar(50),         -- the card type's name, not its code
    hykb_sgkh varchar(50),         -- hand-written number
    hykb_zt int default 1,         -- 1 usable, 0 void
    cz varchar(30),                -- owner
    cp varchar(20),                -- plate
    hykb_ksrq datetime,            -- valid from
    hykb_jsrq datetime,            -- valid until
    kykb_fkrq datetime,            -- issued
    hykb_mm varchar(128),          -- the password's digest; in old rows the password itself
    kykb_zk decimal(18,2),         -- the fraction that the member pays
    phone varchar(20),             -- mobile
    telphone varchar(20),          -- landline
    cx varchar(60),                -- model
    fdjh varchar(60),              -- engine number
    cjhm varchar(60),              -- frame number
    zjbyrp datetime,               -- last maintenance
    xcbyrq datetime,               -- next maintenance
    byzq decimal(18,0),            -- maintenance interval
    xszns_date datetime,           -- inspection of the vehicle licence
    jszns_date datetime,           -- review of the driving licence
    bz varchar(200),
    hykb_czy varchar(20),          -- operator's code
    hykb_czyxm varchar(50),        -- operator's name
    hykb_date datetime,            -- when the row was begun
    birthday datetime,
    card_id varchar(50),           -- identity card
    dz varchar(80),                -- address
    -- The card form never writes the next two, so a new card depends on their defaults.
    kyye decimal(18,2) default 0,  -- balance
    czje decimal(18,2) default 0,  -- recharged in all
    xfje decimal(18,2) default 0,  -- spent in all
    klx int default 1,             -- 1 amount card, 0 count card
    customer_id varchar(50),
    hykb_xsy varchar(20)           -- salesman
);

-- Money recharges.
create table hykczjlb (
    id int identity primary key,
    hykb_kh varchar(20),
    cz_id varchar(20),             -- the card number again
    cz_date datetime,
    czje decimal(18,2) default 0,  -- credited to the card
    yhje decimal(18,2) default 0,  -- discount
    ysje decimal(18,2) default 0,  -- due
    bcje decimal(18,2) default 0,  -- received
    bcye decimal(18,2) default 0,  -- still owed
    rzfs varchar(30),              -- payment method
    czy varchar(50),               -- operator's name
    ywy varchar(50),               -- salesman
    bz varchar(200)
);

create index money_recharges_by_card on hykczjlb (hykb_kh);

-- Payments from a card.
create table hykxfjlb (
    id int identity primary key,
    hykb_kh varchar(50),
    xf_date datetime,
    xfje decimal(18,2) default 0,
    xf_code varchar(50),  -- the document that was paid
    czr varchar(50),      -- operator's name
    djlb varchar(50)      -- kind of document
);

create index card_payments_by_card on hykxfjlb (hykb_kh);

-- A card's points.
create table hykjfb (
    hykb_kh varchar(20) not null primary key,
    hykjfb_bm varchar(10),                -- always 00001
    hykjfb_zjf decimal(18,2) default 0,   -- earned
    hykjfb_yyjf decimal(18,2) default 0,  -- used
    hykjfb_kyjf decimal(18,2) default 0,  -- available
    hykjfb_syjf decimal(18,2) default 0   -- remaining
);

-- Points credits.
create table HYKXFJFJLB (
    id int identity primary key,
    HYKB_KH varchar(20),
    HYKXFJFJLB_BM varchar(30),    -- the points item's code
    HYKXFJFJLB_JE decimal(18,2),  -- money spent
    HYKXFJFJLB_JF decimal(18,2),  -- points
    HYKXFJFJLB_JFXM varchar(60),  -- the points item's name
    HYKXFJFJLB_BZ varchar(200),
    HYKXFJFJLB_DH varchar(20),    -- document number
    HYKXFJFJLB_DATE datetime
);

create index points_credits_by_card on HYKXFJFJLB (HYKB_KH);

-- Gift redemptions.
create table HYKJPDHJLB (
    id int identity primary key,
    HYKB_KH varchar(20),
    HYKJPDHJLB_RQ datetime,
    HYKJPDHJLB_DHJF decimal(18,0),  -- points
    HYKJPDHJLB_JPXM varchar(60),    -- the gift's name
    HYKJPDHJLB_BZ varchar(200)
);

create index redemptions_by_card on HYKJPDHJLB (HYKB_KH);

-- Changes of card number.
create table hykhkjl (
    id int identity primary key,
    hk_date datetime,
    newkh varchar(20),
    oldkh varchar(20),
    oldjf decimal(18,2),  -- points remaining at the time
    oldje decimal(18,2),  -- balance at the time
    czr varchar(20),      -- operator's name
    bz varchar(200)
);

create index number_changes_by_new_number on hykhkjl (newkh);
create index number_changes_by_old_number on hykhkjl (oldkh);
